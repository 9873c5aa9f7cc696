// A series made for a window: the pointer to a constant window still changes.
struct TForm23;
extern TForm23* Form23;

bool SameWindow()
{
    static const TForm23* madeFor = nullptr;
    const bool same = madeFor == Form23;
    madeFor = Form23;
    return same;
}
