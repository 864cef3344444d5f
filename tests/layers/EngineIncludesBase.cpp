// Must not compile in the engine: the studio library is above it.
#include "base/ui/Window.h"
