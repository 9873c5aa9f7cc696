// High: a window.
#pragma once
