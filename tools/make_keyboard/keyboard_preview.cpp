// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_preview.cpp: draws a keyboard file's picture
// with the graphics layer the way the on-screen keyboard does (blank faces
// from the reference key, lit and blinking keys, PressMark, the inverted Caps
// Lock key, hidden labels, home frames, finger lines) and saves screenshots.
#include "keyboard_preview.h"

#include <cstdio>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "platform/output/render_packed.h"

namespace {

using Image = std::vector<uint8_t>;

// Both corners belong to the area. A failed capture comes back as an empty image, which put()
// skips, so callers need no check of their own.
Image save_area(int left, int top, int right, int bottom) {
    Image image(gfx_image_size(left, top, right, bottom));
    if (!gfx_get_image(left, top, right, bottom, image.data(), image.size())) image.clear();
    return image;
}

Image save_rect(const Rect& r) {
    return save_area(r.left, r.top, r.right, r.bottom);
}

void put(int x, int y, const Image& image, int action) {
    if (!image.empty()) gfx_put_image(x, y, image.data(), image.size(), action);
}

// Runs at the start of each look, so nothing drawn for the one before remains. It must come before
// the other drawing helpers, because they cut key faces back out of the pixels on the screen.
void show_picture() {
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    gfx_select_palette(3);
    gfx_set_background_rgb(0, 0, 42);
    gfx_clear_screen();
    gfx_put_image(0, PICTURE_TOP, KeyboardImage + KB_PICTURE, KB_PICTURE_SIZE, GFX_PSET);
}

// The face of the reference blank key, sized to a key's rectangle.
Image blank_face(const Rect& r) {
    KeyRecord reference;
    if (!key_record_at(KEY_REFERENCE_BLANK, &reference)) return {};
    int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    int rx = reference.key_rect.left, ry = reference.key_rect.top;
    // Takes w - 2 columns and h - 1 rows: a key 20 wide and 16 high gives 18 by 15. Put at left +
    // 1, top + 1, that covers the key up to its bottom row but leaves its side columns and top row
    // alone. The pixels come from the screen as it is now, so the reference key must still be
    // blank.
    return save_area(rx + 1, ry, rx + w - 2, ry + h - 2);
}

void draw_label(const KeyRecord& key) {
    // A label_x of -1 means that label_y is not a coordinate but the number of a label slot, drawn
    // at the key's corner.
    if (key.label_x == -1) {
        const uint8_t* slot = label_slot(key.label_y);
        if (slot)
            gfx_put_image(key.key_rect.left, key.key_rect.top, slot, KB_LABEL_SLOT_SIZE, GFX_PSET);
    } else if (key.label_image) {
        gfx_put_image(key.label_x, key.label_y, key.label_image, KEY_LABEL_IMAGE_SIZE, GFX_PSET);
    }
}

// A key lit and, when `blink` is set, in the dark half of its blink with its
// label showing; the Shift key it needs with it.
void light_key(int code, bool blink) {
    KeyRecord key;
    if (!key_lookup(code, &key)) return;
    const Rect& r = key.key_rect;
    Image face = blank_face(r);
    put(r.left + 1, r.top + 1, face, GFX_PSET);
    // The blank look has to be captured before draw_label() adds the label; the XOR at the end
    // depends on the two differing only there.
    Image blank_look = save_rect(r);
    draw_label(key);
    Image label_look = save_rect(r);

    KeyRecord second;
    // second is filled in only when has_second is true, so each later use of it is guarded by that
    // flag.
    bool has_second = key.second_key != 0 && key_record_at(key.second_key, &second);
    Image second_blank, second_label;
    if (has_second) {
        const Rect& s = second.key_rect;
        put(s.left + 1, s.top + 1, blank_face(s), GFX_PSET);
        second_blank = save_rect(s);
        const uint8_t* slot = label_slot(key.second_key);
        if (slot) gfx_put_image(s.left, s.top, slot, KB_LABEL_SLOT_SIZE, GFX_PSET);
        second_label = save_rect(s);
    }
    if (blink) {
        put(r.left, r.top, blank_look, GFX_PSET);
        if (has_second) put(second.key_rect.left, second.key_rect.top, second_blank, GFX_PSET);
    }
    // With blink the screen holds the blank look, so equal pixels cancel to 0 and only the label
    // stands out: a face pixel 3 XOR 3 gives 0, a label pixel 3 XOR 0 gives 3. Without blink the
    // screen still holds the label look itself, and the whole key turns to colour 0.
    put(r.left, r.top, label_look, GFX_XOR);
    if (has_second) put(second.key_rect.left, second.key_rect.top, second_label, GFX_XOR);
}

void flash_key(int code) {
    KeyRecord key;
    if (!key_record_at(code, &key)) return;
    // The mark starts one pixel in from the key's left edge unless the offset table says
    // otherwise. Codes below 16 have a two-byte word each, so code 13 reads at byte 26; Space
    // borrows entry 11.
    int offset = 1;
    if (code < 16) offset = keyboard_word(KB_MARK_OFFSETS + 2 * static_cast<size_t>(code));
    if (code == KEY_SPACE) offset = keyboard_word(KB_MARK_OFFSETS + 2 * 11);
    gfx_put_image(key.key_rect.left + offset, key.key_rect.top + 1, KeyboardImage + KB_PRESS_MARK,
                  KB_PRESS_MARK_SIZE, GFX_PSET);
}

void caps_on(bool hidden_keys) {
    KeyRecord caps;
    if (!key_record_at(KEY_CAPS_LOCK, &caps)) return;
    Rect r = caps.key_rect;
    if (hidden_keys && label_slot(KEY_CAPS_LOCK))
        gfx_put_image(r.left, r.top, label_slot(KEY_CAPS_LOCK), KB_LABEL_SLOT_SIZE, GFX_PSET);
    // The rectangle is enlarged to make up for what blank_face() trims: a 20 by 16 key is asked
    // for as 22 by 17 and yields a patch of exactly 20 by 16.
    Image patch = blank_face({r.left, r.top, r.right + 2, r.bottom + 1});
    // Captured before the patch covers the key. Both are then drawn inverted, the inside last,
    // which leaves a one-pixel border of inverted blank face around the inverted label.
    Image inside = save_area(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    put(r.left, r.top, patch, GFX_PRESET);
    put(r.left + 1, r.top + 1, inside, GFX_PRESET);
}

bool same_rect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Records 3, 4 and 10 keep their labels, and so does every record of their keys.
void hide_labels() {
    // Kept keys are remembered by rectangle, not by code, because several codes can share one key.
    std::vector<Rect> kept;
    for (int k : {KEY_REFERENCE_BLANK, KEY_ENTER_LOWER, KEY_LINE_END}) {
        KeyRecord key;
        if (key_lookup(k, &key)) kept.push_back(key.key_rect);
    }
    for (int i = 0; i < 128; ++i) {
        KeyRecord key;
        // A code typed with a second key blanks nothing; its key is blanked only through a code
        // that needs none.
        if (!key_lookup(i, &key) || key.second_key > 0) continue;
        bool keep = false;
        for (const Rect& r : kept) keep = keep || same_rect(r, key.key_rect);
        if (!keep)
            put(key.key_rect.left + 1, key.key_rect.top + 1, blank_face(key.key_rect), GFX_PSET);
    }
}

void draw_home_frames() {
    gfx_set_color(0);
    for (int i = 0; i < 2; ++i) {
        // A rectangle takes 8 bytes, so the second frame is read at byte 8. Two nested outlines
        // make each frame two pixels thick.
        Rect f = keyboard_rect(KB_HOME_FRAMES + 8 * static_cast<size_t>(i));
        gfx_rectangle(GFX_BORDER, f.left, f.top, f.right, f.bottom);
        gfx_rectangle(GFX_BORDER, f.left + 1, f.top + 1, f.right - 1, f.bottom - 1);
    }
}

void draw_finger_lines() {
    int x = keyboard_word(KB_FINGER_ORIGIN_X), y = keyboard_word(KB_FINGER_ORIGIN_Y);
    int step = keyboard_word(KB_FINGER_STEP);
    gfx_set_color(0);
    for (int i = 1; i <= 7; ++i) {
        x += step;
        // The fourth and fifth lines each move one step further, widening the gaps in the middle.
        // With a step of 30 the lines stand 30, 60, 90, 150, 210, 240 and 270 from the origin.
        if (i == 4 || i == 5) x += step;
        for (int s = 0; s < 7; ++s) {
            Rect seg = keyboard_rect(KB_FINGER_SEGMENTS + 8 * static_cast<size_t>(s));
            gfx_rectangle(GFX_FILL, seg.left + x, seg.top + y, seg.right + x, seg.bottom + y);
        }
    }
}

bool save(const std::string& prefix, const char* look) {
    std::string path = prefix + "-" + look + ".png";
    if (!render_save_png(Pc, path.c_str())) {
        std::fprintf(stderr, "make_keyboard: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "make_keyboard: wrote %s\n", path.c_str());
    return true;
}

} // namespace

// A failed save does not stop the run: the remaining looks are still drawn and saved, and the
// result is false if one of them failed.
bool keyboard_preview(const std::string& prefix) {
    bool ok = true;
    show_picture();
    ok &= save(prefix, "plain");

    show_picture();
    draw_home_frames();
    ok &= save(prefix, "frames");

    show_picture();
    draw_finger_lines();
    ok &= save(prefix, "lines");

    show_picture();
    draw_home_frames();
    draw_finger_lines();
    ok &= save(prefix, "helpers");

    show_picture();
    light_key('A', false);
    ok &= save(prefix, "lit");

    show_picture();
    light_key('A', true);
    flash_key('k');
    ok &= save(prefix, "blink-flash");

    show_picture();
    light_key(' ', true);
    caps_on(false);
    flash_key(KEY_CTRL);
    ok &= save(prefix, "space-caps-ctrl");

    show_picture();
    light_key(13, true);
    flash_key(KEY_SPACE);
    ok &= save(prefix, "enter-flash-space");

    // A character typed with AltGr lights AltGr with it.
    KeyRecord at;
    // Other keyboards get no "altgr" picture, and that does not count as a failure.
    if (key_lookup('@', &at) && at.second_key != 0 && at.second_key != 1 && at.second_key != 2) {
        show_picture();
        light_key('@', true);
        ok &= save(prefix, "altgr");
    }

    show_picture();
    // Blanking comes first, since it would paint over whatever the later steps draw on the keys;
    // caps_on(true) then restores the Caps Lock label from its slot before inverting the key.
    hide_labels();
    caps_on(true);
    draw_home_frames();
    light_key('?', true);
    ok &= save(prefix, "hidden");
    return ok;
}
