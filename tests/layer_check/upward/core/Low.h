// Low: a core header that reaches a window above it.
#pragma once
#include "ui/High.h"
