// sound_settings.h: the music kit's settings, as the set-up screen and the settings file name them.
#pragma once

#include "platform/xmp/sound_settings.h"

using zelto::xmp::sound_settings;
