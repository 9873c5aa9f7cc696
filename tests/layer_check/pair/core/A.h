// A: one of two units that need each other.
#pragma once
