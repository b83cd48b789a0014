// SPDX-License-Identifier: GPL-3.0-or-later
// What the three dialogs share: their frame and cursor, Esc giving back the
// text of the opening, F9, Backspace at the first place, a refusal that stays
// until the next key, typed-ahead keys, and a window that cannot be opened.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "dialogs/character_chooser.h"
#include "drills/drill_screen.h"
#include "menus/menu_commands.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/pc.h"

using namespace dialog_fixture;

namespace {

// Runs the dialog on the program thread; `result` gets what it returns.
void open(const DialogCase& d, int* result) {
    *result = 99;
    // The lambda holds a reference to the case and a pointer to the caller's int, so both must
    // outlive the dialog: it writes the result only when the dialog returns.
    headless::start([&d, result] { *result = d.run(); });
    // A failed ASSERT leaves only this helper, not the test that called it. The case's name goes
    // into the message for that reason.
    ASSERT_TRUE(headless::running()) << d.name << " waits for keys";
}

// Types the sample and accepts it, so that the dialog's text is the sample.
void accept_sample(const DialogCase& d) {
    int result = 0;
    open(d, &result);
    // Sample and accepting keys go in as one script, so the accept follows directly on the last
    // character.
    headless::keys(std::string(d.sample) + d.accept);
    ASSERT_TRUE(headless::finished()) << d.name;
}

// The dialog's text as its next opening shows it; left with Esc.
std::string text_of(const DialogCase& d) {
    int result = 0;
    open(d, &result);
    // Read while the window is still up, because after Esc the field is no longer on the screen.
    const std::string shown = field_shown(d);
    headless::keys("{Esc}");
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a string does not allow.
    EXPECT_TRUE(headless::finished());
    return shown;
}

} // namespace

TEST(DialogEditor, OpensInItsFrameAndGivesTheCursorBack) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        fresh();
        // A known place to come back to: the checks after Esc look for row 3, column 7 again.
        bios_set_cursor(0, 3, 7);
        int result = 0;
        open(d, &result);
        EXPECT_EQ(d.window.corner(), 213);
        EXPECT_EQ(d.window.attr(d.field_row, d.field_column), 0x1A) << "the empty field";
        EXPECT_EQ(d.window.cursor_row(), d.field_row);
        EXPECT_EQ(d.window.cursor_column(), d.field_column);
        // The dialog has its own cursor shape, 4 to 7 here; once it has closed, the shape must be
        // 12 to 13.
        EXPECT_EQ(Pc.cursor_start, 4);
        EXPECT_EQ(Pc.cursor_end, 7);

        headless::keys(d.sample);
        EXPECT_EQ(d.window.attr(d.field_row, d.field_column), 0x1E) << "the text";
        // The cursor stands just behind the text: after five characters it is at field_column + 5.
        EXPECT_EQ(d.window.cursor_column(),
                  d.field_column + static_cast<int>(field_shown(d).size()));

        headless::keys("{Esc}");
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(result, d.cancelled);
        EXPECT_EQ(win_open_count(), 0);
        EXPECT_EQ(pc_cursor_row(), 3);
        EXPECT_EQ(pc_cursor_col(), 7);
        EXPECT_EQ(Pc.cursor_start, 12);
        EXPECT_EQ(Pc.cursor_end, 13);
        // The menus' frame is selected again for the windows that follow.
        const Window w = win_open(WIN_OPEN_AT_ONCE, 2, 2, 5, 2, 0x1F, 0x1F);
        EXPECT_EQ(headless::char_at(2, 2), 201);
        wn_close(w);
    }
}

TEST(DialogEditor, EscGivesBackTheTextOfTheOpening) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        fresh();
        EXPECT_EQ(text_of(d), "") << "empty at start-up";
        accept_sample(d);
        // Taken from the screen and not from d.sample, since a dialog may show its text otherwise
        // than typed: the file name dialog shows small letters as capitals.
        const std::string accepted = text_of(d);
        EXPECT_FALSE(accepted.empty());

        int result = 0;
        open(d, &result);
        headless::keys("{Backspace}{Backspace}");
        // Needs a sample of at least two characters. "README.TXT" would leave "README.T"; with a
        // single one the unsigned size() - 2 wraps and substr gives the whole text.
        EXPECT_EQ(field_shown(d), accepted.substr(0, accepted.size() - 2));
        headless::keys("{Esc}");
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(result, d.cancelled);
        EXPECT_EQ(text_of(d), accepted);
    }
}

// The counterpart of the test above: Esc takes back erasing with Backspace, but not F9, which also
// clears the text that Esc would give back.
TEST(DialogEditor, F9ThenEscLeavesTheFieldEmpty) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        fresh();
        accept_sample(d);
        int result = 0;
        open(d, &result);
        headless::keys("{F9}");
        // Compares the full width of the field, so a character left over at any place shows up.
        EXPECT_EQ(d.window.text(d.field_row, d.field_column, d.places), std::string(d.places, '_'));
        EXPECT_EQ(d.window.cursor_column(), d.field_column);
        headless::keys("{Esc}");
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(text_of(d), "");
    }
    EXPECT_STREQ(Chooser.letters, "") << "F9 empties the chooser's results at once";
    EXPECT_STREQ(Chooser.saved, "");
}

TEST(DialogEditor, BackspaceAtTheFirstPlaceOnlyBeeps) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        for (int quiet = 0; quiet <= 1; ++quiet) {
            SCOPED_TRACE(std::string(d.name) + (quiet ? " in Quiet Mode" : ""));
            fresh();
            HelperOptions.quiet = quiet;
            int result = 0;
            open(d, &result);
            headless::keys("{Backspace}");
            headless::wait_ms(200);
            // The count catches a second tone, which tone_played alone would let pass.
            EXPECT_EQ(headless::tones().size(), quiet ? 0u : 1u);
            EXPECT_EQ(headless::tone_played(1000, 1), !quiet);
            EXPECT_EQ(d.window.attr(d.field_row + 1, 1), 0x1A) << "a tone, no message";
            EXPECT_EQ(field_shown(d), "");
            EXPECT_TRUE(headless::running());
            headless::keys("{Esc}");
        }
    }
}

TEST(DialogEditor, ARefusalStaysUntilTheNextKey) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        fresh();
        int result = 0;
        open(d, &result);
        headless::keys(d.refused);
        headless::wait_ms(200);
        // The message has the row below the field; 0x40 marks a refusal there and 0x1A the row
        // without one.
        const int message_row = d.field_row + 1;
        EXPECT_EQ(d.window.attr(message_row, 1), 0x40);
        EXPECT_EQ(d.window.text(message_row, 1, 5), " Not ");
        EXPECT_TRUE(headless::tone_played(1000, 1));
        EXPECT_EQ(field_shown(d), "");
        // Any key clears it, here a Backspace that is itself refused.
        headless::keys("{Backspace}");
        EXPECT_EQ(d.window.attr(message_row, 1), 0x1A);
        EXPECT_EQ(d.window.text(message_row, 1, 20), std::string(20, ' '));
        EXPECT_EQ(d.window.cursor_row(), d.field_row) << "the cursor goes back to the field";
        headless::keys("{Esc}");
    }
}

TEST(DialogEditor, KeysTypedBeforeTheDialogAreDropped) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        fresh();
        int result = 0;
        // Started directly and not through open(), because the keys must arrive before the dialog
        // runs.
        headless::start([&d, &result] {
            delay_hundredths(100); // the menus are still up while the user types on
            result = d.run();
        });
        headless::keys(d.sample);
        // This second starts after the typing, so it ends later than the delay and the dialog is
        // up when its field is read.
        headless::wait_ms(1000);
        ASSERT_TRUE(headless::running());
        EXPECT_EQ(field_shown(d), "");
        headless::keys("{Esc}");
        EXPECT_TRUE(headless::finished());
    }
}

TEST(DialogEditor, AWindowThatCannotOpenCancelsAfterAnErrorBox) {
    TempDirectory dir;
    for (const DialogCase& d : dialogs()) {
        SCOPED_TRACE(d.name);
        fresh();
        accept_sample(d);
        const std::string accepted = text_of(d);
        // Set only now, since accept_sample and text_of above need a window that opens.
        win_set_storage_limit(0);
        int result = 0;
        open(d, &result);
        // open() found the program waiting for a key although the dialog has no window: the error
        // box is what waits.
        headless::keys("{Space}"); // the error box's key
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(result, d.cancelled);
        // Storage must be back before the window below and the last text_of, which both open one.
        win_set_storage_limit(64);
        EXPECT_EQ(win_open_count(), 0);
        const Window w = win_open(WIN_OPEN_AT_ONCE, 2, 2, 5, 2, 0x1F, 0x1F);
        EXPECT_EQ(headless::char_at(2, 2), 201) << "the menus' frame is back";
        wn_close(w);
        EXPECT_EQ(text_of(d), accepted);
    }
}
