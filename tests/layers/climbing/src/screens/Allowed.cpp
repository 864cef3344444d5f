// Allowed: the same folder, the folders below, the studio library and the engine.
#include <vector>
#include "base/ui/Window.h"
#include "catalogue/GameConfig.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"
#include "screens/WindowType.h"
#include "statistics/Statistic.h"
