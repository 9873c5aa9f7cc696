// C: its members are defined in CDraw.cpp, which reaches back to A.
#pragma once

class TC
{
public:
    void Draw();
    static int Count();
};
