// SPDX-License-Identifier: GPL-3.0-or-later
// drills/onscreen_keyboard.cpp: the keyboard picture of the drill screen and
// everything drawn on it; owns CurrentKey with its saved looks, KeyLit, and
// the Caps Lock indicator (CapsShown and its saved look).
#include "drills/onscreen_keyboard.h"

#include "common/state_record.h"
#include "drills/drill_screen.h"
#include "drills/services/hundredths_clock.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"

namespace {

// clang-format off
// The largest image the screen can give: the whole 320 x 200 screen.
constexpr size_t IMAGE_ROOM = 4 + (SCREEN_WIDTH + 3) / 4 * SCREEN_HEIGHT;
constexpr int MESSAGE_BAND_TOP = 80, MESSAGE_BAND_BOTTOM = 88; // text row 11
constexpr int DRILL_CLOCK_ROW = 1, DRILL_CLOCK_COLUMN = 36;
constexpr int HOME_FRAME_COUNT = 2, FINGER_LINE_COUNT = 7, FINGER_SEGMENT_COUNT = 7;
constexpr int MARK_OFFSET_COUNT = 16, SPACE_MARK_OFFSET = 11, OTHER_MARK_OFFSET = 1;
// waits in hundredths, divided by SkillLevel
constexpr int BLINK_QUIET_WAIT = 4, BLINK_DARK_WAIT = 24, FLASH_WAIT = 36;
constexpr unsigned CLICK_HZ = 25, CLICK_TICKS = 1;
// clang-format on

// A screen area saved in the graphics layer's image format. `valid` is false
// when nothing could be saved (the area was not wholly on the screen), so that
// nothing stale is ever put back.
struct SavedImage {
    uint8_t bytes[IMAGE_ROOM];
    bool valid;
};

// The four looks of one key of CurrentKey.
struct KeyLooks {
    SavedImage normal;     // as it was when presented
    SavedImage blank_face; // the reference blank key, sized to the key's inside
    SavedImage blank_look; // after the blank face was drawn in
    SavedImage label_look; // after the label was drawn on the blank face
};

// One key lit for the character: the key itself, the key held with it (a
// Shift), the dead key pressed before it, and the key held with that.
struct KeyPart {
    Rect rect;
    int label_x, label_y;       // label_x -1: the label is slot label_y at the corner
    const uint8_t* label_image; // null: no label image of its own
};
constexpr int KEY_PARTS_MAX = 4;

struct CurrentKeyRecord {
    int character;
    bool has_key; // false for a code the KeyTable has no key for: nothing is drawn
    KeyPart parts[KEY_PARTS_MAX];
    int part_count; // 0 without a key; 1 the key alone
};

struct OnscreenKeyboardRecord {
    bool key_lit = false;    // written by present/prompt/restore_key; false at every drill start
    bool caps_shown = false; // written by caps_indicator; outlives a run, as Caps Lock does
    CurrentKeyRecord current_key = {};       // written by select_key
    KeyLooks part_looks[KEY_PARTS_MAX] = {}; // the looks of each part of CurrentKey
    Rect caps_rect = {-1, -1, -1, -1};       // record 5's rectangle, taken at set-up
    bool caps_rect_known = false;            // false: the keyboard has no Caps Lock key
    SavedImage caps_normal = {}, caps_face = {},
               caps_inside = {}; // the Caps Lock indicator's looks
    SavedImage flash_saved = {}; // the key under a PressMark
    SavedImage hidden_face = {}; // hide_labels' blank face of the moment
};
StateRecord<OnscreenKeyboardRecord, StateFloor::lessons> OnscreenKeyboard;

CurrentKeyRecord& CurrentKey = OnscreenKeyboard->current_key;
KeyLooks (&PartLooks)[KEY_PARTS_MAX] = OnscreenKeyboard->part_looks;
Rect& CapsRect = OnscreenKeyboard->caps_rect;
bool& CapsRectKnown = OnscreenKeyboard->caps_rect_known;
SavedImage& CapsNormal = OnscreenKeyboard->caps_normal;
SavedImage& CapsFace = OnscreenKeyboard->caps_face;
SavedImage& CapsInside = OnscreenKeyboard->caps_inside;
SavedImage& FlashSaved = OnscreenKeyboard->flash_saved;
SavedImage& HiddenFace = OnscreenKeyboard->hidden_face;

void save_area(const Rect& r, SavedImage* image) {
    image->valid = gfx_get_image(r.left, r.top, r.right, r.bottom, image->bytes, IMAGE_ROOM);
}

void put_saved(int x, int y, const SavedImage& image, int action) {
    if (image.valid) gfx_put_image(x, y, image.bytes, IMAGE_ROOM, action);
}

void put_label_slot(int slot, int x, int y) {
    const uint8_t* image = label_slot(slot);
    if (image) gfx_put_image(x, y, image, KB_LABEL_SLOT_SIZE, GFX_PSET);
}

void forget(KeyLooks* looks) {
    looks->normal.valid = looks->blank_face.valid = false;
    looks->blank_look.valid = looks->label_look.valid = false;
}

void forget_parts() {
    for (KeyLooks& looks : PartLooks) forget(&looks);
}

bool same_rect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void blank_face_into(const Rect& r, SavedImage* image) {
    image->valid = make_blank_face(r, image->bytes, IMAGE_ROOM);
}

// The key's normal look and its blank face, taken when it is presented.
void build_looks(const Rect& r, KeyLooks* looks) {
    save_area(r, &looks->normal);
    blank_face_into(r, &looks->blank_face);
}

void draw_label(const KeyPart& part) {
    if (part.label_x == -1) {
        put_label_slot(part.label_y, part.rect.left, part.rect.top);
        return;
    }
    if (part.label_image)
        gfx_put_image(part.label_x, part.label_y, part.label_image, KEY_LABEL_IMAGE_SIZE, GFX_PSET);
}

// The first prompt of one key: the blank face, then its label over it, each
// look saved for the blinking.
void light(const KeyPart& part, KeyLooks* looks) {
    const Rect& r = part.rect;
    put_saved(r.left + 1, r.top + 1, looks->blank_face, GFX_PSET);
    save_area(r, &looks->blank_look);
    draw_label(part);
    save_area(r, &looks->label_look);
}

// Adds a record's key as a part, and the key held with it (its Shift, a
// slot label) after it; a key already lit for the character is not added
// twice (the dead key's Shift may be the letter's).
void add_part(const KeyPart& part) {
    for (int i = 0; i < CurrentKey.part_count; ++i)
        if (same_rect(CurrentKey.parts[i].rect, part.rect)) return;
    if (CurrentKey.part_count < KEY_PARTS_MAX) CurrentKey.parts[CurrentKey.part_count++] = part;
}

void add_record_parts(const KeyRecord& record) {
    add_part({record.key_rect, record.label_x, record.label_y, record.label_image});
    KeyRecord second;
    if (record.second_key > 0 && key_record_at(record.second_key, &second))
        add_part({second.key_rect, -1, record.second_key, nullptr});
}

} // namespace

bool& KeyLit = OnscreenKeyboard->key_lit;
bool& CapsShown = OnscreenKeyboard->caps_shown;

void show_drill_screen() {
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    gfx_clear_screen();
    gfx_select_palette(3);
    gfx_set_background_rgb(0, 0, 42); // blue
    gfx_put_image(0, PICTURE_TOP, KeyboardImage + KB_PICTURE, KB_PICTURE_SIZE, GFX_PSET);
    KeyLit = false;
    forget_parts();
    if (HelperOptions.hidden_keys) hide_labels();
    // The fresh picture shows the Caps Lock key in its normal look; a Caps
    // Lock left on from an earlier run is drawn again.
    CapsShown = false;
    CapsNormal.valid = false;
    sync_caps_indicator(true);
    if (HelperOptions.outline_home_keys) draw_home_frames();
    if (HelperOptions.finger_lines) draw_finger_lines();
    ScreenState = SCREEN_DRILL;
    ResultsKeyFlag = 0;
}

void select_key(int code) {
    if (code == CHAR_ESC) return; // Esc is never presented
    KeyRecord record;
    CurrentKey.character = code;
    CurrentKey.has_key = key_lookup(code, &record);
    CurrentKey.part_count = 0;
    if (CurrentKey.has_key) {
        add_record_parts(record);
        // A character typed after a dead key lights the dead key with it.
        KeyRecord dead;
        if (record.dead_key > 0 && dead_key_record(record.dead_key, &dead)) add_record_parts(dead);
    }
    KeyLit = false;
}

void present_key(int code) {
    select_key(code);
    forget_parts();
    for (int i = 0; i < CurrentKey.part_count; ++i)
        build_looks(CurrentKey.parts[i].rect, &PartLooks[i]);
}

int presented_key() {
    return CurrentKey.character;
}

void prompt_key() {
    const int parts = CurrentKey.part_count;
    if (!KeyLit) {
        for (int i = 0; i < parts; ++i) light(CurrentKey.parts[i], &PartLooks[i]);
    } else {
        for (int i = 0; i < parts; ++i) {
            const Rect& r = CurrentKey.parts[i].rect;
            put_saved(r.left, r.top, PartLooks[i].blank_look, GFX_PSET);
        }
        // The blink's waits end as soon as a key is waiting: the poll that
        // follows the prompt answers it at once.
        if (HelperOptions.quiet)
            delay_hundredths_or_key(per_level(BLINK_QUIET_WAIT));
        else
            speaker_tone_or_key(CLICK_HZ, CLICK_TICKS);
    }
    // The label look put over itself leaves a block of colour 0 (the first
    // prompt); put over the blank look it leaves the label standing out on a
    // colour-0 key (every later prompt).
    for (int i = 0; i < parts; ++i) {
        const Rect& r = CurrentKey.parts[i].rect;
        put_saved(r.left, r.top, PartLooks[i].label_look, GFX_XOR);
    }
    if (KeyLit) {
        delay_hundredths_or_key(per_level(BLINK_DARK_WAIT));
        if (PendingActivity == ACTIVITY_DRILL) {
            gfx_set_text_position(DRILL_CLOCK_ROW, DRILL_CLOCK_COLUMN);
            gfx_out_text(clock_text(false));
        }
    }
    KeyLit = true;
}

void restore_key() {
    if (KeyLit) {
        for (int i = 0; i < CurrentKey.part_count; ++i) {
            const Rect& r = CurrentKey.parts[i].rect;
            put_saved(r.left, r.top, PartLooks[i].normal, GFX_PSET);
        }
    }
    KeyLit = false;
}

void flash_key(int record_index) {
    int offset = OTHER_MARK_OFFSET;
    if (record_index >= 0 && record_index < MARK_OFFSET_COUNT)
        offset = keyboard_word(KB_MARK_OFFSETS + 2 * static_cast<size_t>(record_index));
    else if (record_index == KEY_SPACE)
        offset = keyboard_word(KB_MARK_OFFSETS + 2 * SPACE_MARK_OFFSET);
    KeyRecord record;
    const bool on_screen = key_record_at(record_index, &record);
    if (on_screen) {
        save_area(record.key_rect, &FlashSaved);
        gfx_put_image(record.key_rect.left + offset, record.key_rect.top + 1,
                      KeyboardImage + KB_PRESS_MARK, KB_PRESS_MARK_SIZE, GFX_PSET);
    }
    if (HelperOptions.beep_on_errors && !HelperOptions.quiet)
        sound_cue(CUE_WRONG_KEY);
    else
        delay_hundredths(per_level(FLASH_WAIT));
    if (on_screen) put_saved(record.key_rect.left, record.key_rect.top, FlashSaved, GFX_PSET);
}

void caps_indicator(int mode) {
    if (mode == CAPS_INDICATOR_SET_UP) {
        KeyRecord record;
        CapsRectKnown = key_record_at(KEY_CAPS_LOCK, &record);
        CapsRect = CapsRectKnown ? record.key_rect : Rect{-1, -1, -1, -1};
        return;
    }
    const Rect& r = CapsRect;
    if (mode == CAPS_INDICATOR_ON) {
        CapsNormal.valid = false;
        if (CapsRectKnown) {
            save_area(r, &CapsNormal);
            // Hidden Keys blanked the key's face: the inverted look shows its label.
            if (HelperOptions.hidden_keys) put_label_slot(KEY_CAPS_LOCK, r.left, r.top);
            // The blank face of a rectangle 2 wider and 1 higher is a patch of
            // exactly the key's size: the key's frame, inverted.
            blank_face_into({r.left, r.top, r.right + 2, r.bottom + 1}, &CapsFace);
            save_area({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, &CapsInside);
            put_saved(r.left, r.top, CapsFace, GFX_PRESET);
            put_saved(r.left + 1, r.top + 1, CapsInside, GFX_PRESET);
        }
        CapsShown = true;
        // Until the next poll the drill sees Caps Lock as dealt with.
        KeyboardState.caps = 0;
    } else if (mode == CAPS_INDICATOR_OFF) {
        if (CapsRectKnown) put_saved(r.left, r.top, CapsNormal, GFX_PSET);
        CapsShown = false;
    }
}

bool sync_caps_indicator(bool enforce) {
    if (KeyboardState.caps && !CapsShown) {
        if (enforce && CapitalsOnlyFlag) {
            // A capitals-only drill takes its capitals from Shift: Caps Lock
            // is switched off again rather than reported.
            flash_key(KEY_CAPS_LOCK);
            caps_lock_set(CAPS_LOCK_OFF);
            KeyboardState.caps = 0;
            return true;
        }
        caps_indicator(CAPS_INDICATOR_ON);
    } else if (!KeyboardState.caps && CapsShown) {
        caps_indicator(CAPS_INDICATOR_OFF);
    }
    return false;
}

bool flash_held_modifier() {
    if (!KeyboardState.alt && !KeyboardState.ctrl) return false;
    const int record = KeyboardState.alt ? KEY_ALT : KEY_CTRL;
    KeyboardState.ascii = 0;
    KeyboardState.scan = 0;
    KeyboardState.ctrl = 0;
    KeyboardState.alt = 0;
    flash_key(record);
    return true;
}

bool make_blank_face(const Rect& rect, uint8_t* image, size_t capacity) {
    const int w = rect.right - rect.left + 1;
    const int h = rect.bottom - rect.top + 1;
    KeyRecord reference;
    if (w < 3 || h < 2 || !key_record_at(KEY_REFERENCE_BLANK, &reference)) return false;
    const int rx = reference.key_rect.left, ry = reference.key_rect.top;
    // w - 2 pixels by h - 1 rows: drawn at (left + 1, top + 1) it covers the
    // key's inside and its bottom row.
    return gfx_get_image(rx + 1, ry, rx + w - 2, ry + h - 2, image, capacity);
}

void hide_labels() {
    // The reference blank key, record 4 and the line-end key keep their
    // labels, and so does any other record of the same key: the Enter key
    // (record 13) is the line-end key's.
    const int kept_records[] = {KEY_REFERENCE_BLANK, KEY_ENTER_LOWER, KEY_LINE_END};
    Rect kept[3];
    int kept_count = 0;
    for (int k : kept_records) {
        KeyRecord record;
        if (key_lookup(k, &record)) kept[kept_count++] = record.key_rect;
    }
    int blanked = 0;
    // Every code's key, then the dead keys (their numbers after the codes).
    const int last = KEY_CODES + dead_key_count();
    for (int i = 0; i < last; ++i) {
        KeyRecord record;
        const bool found =
            i < KEY_CODES ? key_lookup(i, &record) : dead_key_record(i - KEY_CODES + 1, &record);
        // Shifted characters share their key with an unshifted one, and a
        // character typed after a dead key shares the key of its letter.
        if (!found || record.second_key > 0 || record.dead_key > 0) continue;
        bool keep = false;
        for (int k = 0; k < kept_count; ++k) keep = keep || same_rect(kept[k], record.key_rect);
        if (keep) continue;
        if (i < KEY_CODES) select_key(record.key_char);
        blank_face_into(record.key_rect, &HiddenFace);
        put_saved(record.key_rect.left + 1, record.key_rect.top + 1, HiddenFace, GFX_PSET);
        // The labels go one after another, visibly.
        if (++blanked % 2 == 1) delay_hundredths(1);
    }
    KeyLit = false;
}

void draw_home_frames() {
    gfx_set_color(0);
    for (int k = 0; k < HOME_FRAME_COUNT; ++k) {
        const Rect f = keyboard_rect(KB_HOME_FRAMES + 8 * static_cast<size_t>(k));
        gfx_rectangle(GFX_BORDER, f.left, f.top, f.right, f.bottom);
        gfx_rectangle(GFX_BORDER, f.left + 1, f.top + 1, f.right - 1, f.bottom - 1);
    }
}

void draw_finger_lines() {
    const int step = keyboard_word(KB_FINGER_STEP);
    const int y = keyboard_word(KB_FINGER_ORIGIN_Y);
    int x = keyboard_word(KB_FINGER_ORIGIN_X);
    gfx_set_color(0);
    // The index fingers own two columns each: the lines stand 1, 2, 3, 5, 7,
    // 8 and 9 steps right of the origin.
    for (int i = 1; i <= FINGER_LINE_COUNT; ++i) {
        x += step;
        if (i == 4 || i == 5) x += step;
        for (int k = 0; k < FINGER_SEGMENT_COUNT; ++k) {
            const Rect s = keyboard_rect(KB_FINGER_SEGMENTS + 8 * static_cast<size_t>(k));
            gfx_rectangle(GFX_FILL, s.left + x, s.top + y, s.right + x, s.bottom + y);
        }
    }
}

void clear_message_row() {
    gfx_set_color(0);
    gfx_rectangle(GFX_FILL, 0, MESSAGE_BAND_TOP, SCREEN_WIDTH - 1, MESSAGE_BAND_BOTTOM);
}
