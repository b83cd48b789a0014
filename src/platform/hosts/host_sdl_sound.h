// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_sound.h: the SDL host's speaker, played through SDL's
// audio as a square wave (host_speaker), on a device open only while it sounds.
#pragma once

// The end: nothing opens any more, and SDL's audio thread, if it plays, goes
// to sleep for good in the callback instead of being joined (closing waits
// for a block or two).
void audio_park();
