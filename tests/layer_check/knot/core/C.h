// C: closes the circle from its .cpp.
#pragma once
