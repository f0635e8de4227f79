#pragma once

// What nearly every item's script uses. Only for .cpp files.

#include "combat/model/entity.h"
#include "core/audio/audio_manager.h"
#include "core/geometry/static_func.h"
#include "engine/base/factory.h"
#include "engine/base/random.h"
#include "items/item/item.h"
#include "items/item/targets.h"
