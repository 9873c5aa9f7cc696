#include "platform/office/Office.h"
