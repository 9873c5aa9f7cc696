// Every control kind in one include, for window classes that hold many of them.
#pragma once
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
