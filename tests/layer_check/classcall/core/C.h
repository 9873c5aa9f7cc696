// C: a class whose member a .cpp of another name only calls.
#pragma once

class TC
{
public:
    void Draw();
    static int Count();
};
