// The secondary windows of the main program: created once at start-up in a fixed order,
// alive until the program ends.
#pragma once
#include <functional>
#include <vector>

class TApplication;
class TForm;

// Window numbers in the order of creation: 2, 3, 4, 5, 8, 9, 6, 7, 10 to 30, 32, 33, 34.
// The splash window 31 is not among them: the main window makes it itself.
const std::vector<int>& FormCreationOrder();

// Creates every window of FormCreationOrder() that does not exist yet, owned by the
// application, and sets its global pointer (`Form2` ... `Form34`). `created` is called
// with the window's number right after each creation (the language fill of the window).
void CreateForms(TApplication* app, const std::function<void(int n)>& created = {});

// Creates the splash window `Form31` (the main window makes it while it starts).
void CreateSplashForm(TApplication* app);

// Destroys windows 2 to 34 that exist, in reverse order of creation; their pointers are
// cleared by their destructors.
void DestroyForms();

// The window with number n (1 to 34) when it exists, else nullptr (window 1 is the main
// window `Form1`).
TForm* FormByNumber(int n);
