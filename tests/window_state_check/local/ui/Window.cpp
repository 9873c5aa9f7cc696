// A window that keeps its last choice in a function's static.
int LastStyle(int style)
{
    static int lastStyle = 2;
    if (style >= 0)
        lastStyle = style;
    return lastStyle;
}
