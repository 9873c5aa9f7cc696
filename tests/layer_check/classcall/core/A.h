// A: the top of a circle closed only through a .cpp of another name.
#pragma once

class TA {
public:
    void Run();
};
