/*
 * Creates, finds and destroys the secondary windows through their global pointers, using plain
 * numbers as keys. CreateForms() walks FormCreationOrder() and DestroyForms() walks the same list
 * backwards, so that list decides both orders. A window is added in three places that must agree:
 * the list, the switch of createOne() and the switch of FormByNumber(). Numbers 1 and 31 can be
 * looked up but are not in the list.
 */
#include "core/forms/Forms.h"

#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm3.h"
#include "core/forms/TForm4.h"
#include "core/forms/TForm5.h"
#include "core/forms/TForm6.h"
#include "core/forms/TForm7.h"
#include "core/forms/TForm8.h"
#include "core/forms/TForm9.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm13.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm16.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm25.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm27.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm29.h"
#include "core/forms/TForm30.h"
#include "core/forms/TForm31.h"
#include "core/forms/TForm32.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm34.h"
#include "platform/ui/Form.h"

const std::vector<int>& FormCreationOrder()
{
    // Built on the first call and kept for the whole run, so callers may hold the reference. 8 and
    // 9 come before 6 and 7, so the list must not be sorted.
    static const std::vector<int> order = {2,  3,  4,  5,  8,  9,  6,  7,  10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                           24, 25, 26, 27, 28, 29, 30, 32, 33, 34};
    return order;
}

namespace {

void createOne(TApplication* app, int n)
{
    // Takes the global pointer by reference and with its own type, so that CreateForm() knows
    // which class to build and can set the pointer. A window that already exists is left alone.
    auto make = [app](auto*& form) {
        if (!form)
            app->CreateForm(form);
    };
    switch (n) {
    case 2:
        make(Form2);
        break;
    case 3:
        make(Form3);
        break;
    case 4:
        make(Form4);
        break;
    case 5:
        make(Form5);
        break;
    case 8:
        make(Form8);
        break;
    case 9:
        make(Form9);
        break;
    case 6:
        make(Form6);
        break;
    case 7:
        make(Form7);
        break;
    case 10:
        make(Form10);
        break;
    case 11:
        make(Form11);
        break;
    case 12:
        make(Form12);
        break;
    case 13:
        make(Form13);
        break;
    case 14:
        make(Form14);
        break;
    case 15:
        make(Form15);
        break;
    case 16:
        make(Form16);
        break;
    case 17:
        make(Form17);
        break;
    case 18:
        make(Form18);
        break;
    case 19:
        make(Form19);
        break;
    case 20:
        make(Form20);
        break;
    case 21:
        make(Form21);
        break;
    case 22:
        make(Form22);
        break;
    case 23:
        make(Form23);
        break;
    case 24:
        make(Form24);
        break;
    case 25:
        make(Form25);
        break;
    case 26:
        make(Form26);
        break;
    case 27:
        make(Form27);
        break;
    case 28:
        make(Form28);
        break;
    case 29:
        make(Form29);
        break;
    case 30:
        make(Form30);
        break;
    case 32:
        make(Form32);
        break;
    case 33:
        make(Form33);
        break;
    case 34:
        make(Form34);
        break;
    // A number without a case creates nothing and reports nothing.
    default:
        break;
    }
}

}  // namespace

void CreateForms(TApplication* app, const std::function<void(int n)>& created)
{
    for (const int n : FormCreationOrder()) {
        // Noted before createOne(), since afterwards a window just made and one made earlier look
        // the same. Without it, a second CreateForms() would call `created` again for windows that
        // were already filled.
        const bool existed = FormByNumber(n) != nullptr;
        createOne(app, n);
        if (!existed && created)
            created(n);
    }
}

void CreateSplashForm(TApplication* app)
{
    // The same guard as in createOne(): a second call keeps the splash window that is there.
    if (!Form31)
        app->CreateForm(Form31);
}

void DestroyForms()
{
    // Window 31 is not in the creation order, so the loop below would miss it. Deleting a null
    // pointer does nothing, so it need not exist.
    delete Form31;
    const auto& order = FormCreationOrder();
    // The pointer is looked up anew at each step, so a window that went away during an earlier
    // deletion, and cleared its pointer, gives nullptr here and is skipped.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        delete FormByNumber(*it);
}

// Reads the global pointers afresh, so the answer changes as windows come and go; numbers outside
// 1 to 34 give nullptr.
TForm* FormByNumber(int n)
{
    switch (n) {
    case 1:
        return Form1;
    case 2:
        return Form2;
    case 3:
        return Form3;
    case 4:
        return Form4;
    case 5:
        return Form5;
    case 6:
        return Form6;
    case 7:
        return Form7;
    case 8:
        return Form8;
    case 9:
        return Form9;
    case 10:
        return Form10;
    case 11:
        return Form11;
    case 12:
        return Form12;
    case 13:
        return Form13;
    case 14:
        return Form14;
    case 15:
        return Form15;
    case 16:
        return Form16;
    case 17:
        return Form17;
    case 18:
        return Form18;
    case 19:
        return Form19;
    case 20:
        return Form20;
    case 21:
        return Form21;
    case 22:
        return Form22;
    case 23:
        return Form23;
    case 24:
        return Form24;
    case 25:
        return Form25;
    case 26:
        return Form26;
    case 27:
        return Form27;
    case 28:
        return Form28;
    case 29:
        return Form29;
    case 30:
        return Form30;
    case 31:
        return Form31;
    case 32:
        return Form32;
    case 33:
        return Form33;
    case 34:
        return Form34;
    default:
        return nullptr;
    }
}
