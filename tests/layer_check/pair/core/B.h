// B: the other one.
#pragma once
