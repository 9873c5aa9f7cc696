// A: first of three units that include each other in a circle.
#pragma once
