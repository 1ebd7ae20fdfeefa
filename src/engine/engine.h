#pragma once
// The pack line and POV-Ray scene engine.
#include "engine/pack_line_codec.h"
#include "engine/trilingual_messages.h"
#include "engine/component_object_text.h"
#include "engine/scene_text.h"
#include "engine/scene_field_check.h"
#include "engine/scene_file.h"
#include "engine/component_3d_options.h"
