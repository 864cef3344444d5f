// Compiles in the studio library: the control case for the forbidden includes beside it.
#include "base/ui/WindowsManager.h"
#include "engine/scene/Scene.h"
