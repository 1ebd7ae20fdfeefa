#pragma once
// The pack line and POV-Ray scene engine.
#include "engine/u3D2_codec.h"
#include "engine/u3D2_messages.h"
#include "engine/u3D2_object.h"
#include "engine/u3D2_scene.h"
#include "engine/u3D2_scene_check.h"
#include "engine/u3D2_scene_file.h"
#include "engine/u3D_OptionPac.h"
