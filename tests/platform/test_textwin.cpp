// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_textwin.cpp: the text-window layer: windows that keep
// and restore what lies beneath them in any order of closing, titles,
// wrapping, scrolling, the saved screen, cursor tracking and storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/pc.h"

namespace {

// A screen where every cell differs from its neighbours, so that any cell
// restored from the wrong place shows.
void fill_pattern() {
    // The characters run from '0' up to 'o' and the attributes from 0x10 to 0x6F, so a space or a
    // border character on screen can only have come from a window. Row 1, column 0 holds '7' with
    // attribute 0x11. On an 80 by 25 screen no two cells are equal, which exposes a restore from
    // any distance, not just from next door.
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int col = 0; col < TEXT_COLUMNS; ++col)
            Pc.text[row][col] = {static_cast<uint8_t>('0' + (row * 7 + col) % 64),
                                 static_cast<uint8_t>(0x10 + (row + col) % 0x60)};
}

// Wrapping the array in a struct lets a whole screen be returned and kept by value.
struct Screen {
    TextCell cells[TEXT_ROWS][TEXT_COLUMNS];
};
// The copy is detached from the live screen, so later drawing can't alter what a test compares
// against.
Screen snapshot() {
    Screen s;
    std::copy(&Pc.text[0][0], &Pc.text[0][0] + TEXT_ROWS * TEXT_COLUMNS, &s.cells[0][0]);
    return s;
}
bool same_cell(const TextCell& a, const TextCell& b) {
    return a.ch == b.ch && a.attr == b.attr;
}
// Compares a snapshot with the live screen, not with a second snapshot, so the moment of the call
// matters. Zero means that every character and attribute matches; the cursor is not part of the
// comparison.
int differing_cells(const Screen& a) {
    int n = 0;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int col = 0; col < TEXT_COLUMNS; ++col)
            if (!same_cell(a.cells[row][col], Pc.text[row][col])) ++n;
    return n;
}

// Reads along one screen row, borders included and attributes ignored. Nothing is clipped here:
// col + count must not exceed TEXT_COLUMNS.
std::string row_chars(int row, int col, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(static_cast<char>(Pc.text[row][col + i].ch));
    return s;
}

// Fills a window's interior with one character.
void fill_window(Window w, int width, int height, char ch) {
    // Each line is exactly as wide as the interior. A full bottom row waits for more text before
    // it scrolls, so filling the last row doesn't push the first one out.
    std::string line(width, ch);
    for (int row = 0; row < height; ++row) wn_puts(w, row, 0, line.c_str());
}

class TextWindows : public ::testing::Test {
  protected:
    // The pattern goes in after the reset so that each test starts from it. Tests that change the
    // border characters or the storage limit don't put them back, so in a shared process the tests
    // that follow depend on this reset.
    void SetUp() override {
        headless::reset();
        fill_pattern();
    }
};

TEST_F(TextWindows, OpenDrawsBorderAndInteriorAndCloseRestoresScreenAndCursor) {
    bios_set_cursor(0, 3, 4);
    Screen before = snapshot();
    // Width and height count the interior only. The frame adds a cell on each side, so 5 by 3 at
    // row 2, column 10 covers rows 2 to 6 and columns 10 to 16.
    Window w = win_open(WIN_OPEN_AT_ONCE, 2, 10, 5, 3, 0x1F, 0x4E);
    ASSERT_NE(w, NO_WINDOW);
    EXPECT_EQ(row_chars(2, 10, 7), "\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(row_chars(3, 10, 7), "\xBA     \xBA");
    EXPECT_EQ(row_chars(6, 10, 7), "\xC8\xCD\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(Pc.text[2][10].attr, 0x4E);
    EXPECT_EQ(Pc.text[4][12].attr, 0x1F);
    EXPECT_TRUE(same_cell(Pc.text[7][10], before.cells[7][10])); // just below the frame
    EXPECT_EQ(win_open_count(), 1);

    // Moves the cursor away first, so that finding it at 3, 4 after the close proves it was put
    // back.
    bios_set_cursor(0, 20, 70);
    wn_close(w);
    EXPECT_EQ(differing_cells(before), 0);
    EXPECT_EQ(pc_cursor_row(), 3);
    EXPECT_EQ(pc_cursor_col(), 4);
    EXPECT_EQ(win_open_count(), 0);
}

TEST_F(TextWindows, NoBorderModePlacesTheInteriorAndIgnoresTitles) {
    Screen before = snapshot();
    // Without a border, row and column name the first interior cell itself, and the cell to its
    // left must stay untouched.
    Window w = win_open(WIN_OPEN_NO_BORDER, 5, 5, 3, 2, 0x70, 0x00);
    EXPECT_EQ(row_chars(5, 5, 3), "   ");
    EXPECT_EQ(Pc.text[5][5].attr, 0x70);
    EXPECT_TRUE(same_cell(Pc.text[5][4], before.cells[5][4]));
    wn_title(w, "X");
    wn_puts(w, 0, 0, "ab");
    EXPECT_EQ(row_chars(5, 5, 3), "ab ");
    wn_close(w);
    EXPECT_EQ(differing_cells(before), 0);
}

// Three windows overlapping one another; the lowest is brought back on top,
// then they are closed in every order. After each close every cell shows the
// topmost remaining window there, or the original screen.
TEST_F(TextWindows, ActivatedWindowStaysOnTopAndAnyCloseOrderRestores) {
    // Position of the frame's top left corner, with the size of the interior inside it.
    struct Placement {
        int row, col, width, height;
        char fill;
    };
    // With their frames, A covers rows 2 to 11 and columns 2 to 23, B rows 5 to 14 and columns 10
    // to 31, C rows 8 to 17 and columns 16 to 37. All three meet in rows 8 to 11, columns 16 to
    // 23.
    const Placement places[3] = {{2, 2, 20, 8, 'A'}, {5, 10, 20, 8, 'B'}, {8, 16, 20, 8, 'C'}};
    // Must start sorted: next_permutation stops after the last ordering, so only a sorted start
    // visits all six.
    std::vector<int> order = {0, 1, 2};
    do {
        headless::reset();
        fill_pattern();
        Screen original = snapshot();
        Window handles[3];
        for (int i = 0; i < 3; ++i) {
            const Placement& p = places[i];
            handles[i] = win_open(WIN_OPEN_AT_ONCE, p.row, p.col, p.width, p.height, 0x07, 0x07);
            fill_window(handles[i], p.width, p.height, p.fill);
        }
        wn_activate(handles[0]);
        std::vector<int> z = {1, 2, 0}; // bottom to top
        // Works out from z alone what each cell should show. It holds z by reference, so it
        // follows the erasures below. A failed ASSERT leaves only this lambda, and the closing
        // loop carries on.
        auto expect_composed = [&](const std::string& when) {
            for (int row = 0; row < TEXT_ROWS; ++row)
                for (int col = 0; col < TEXT_COLUMNS; ++col) {
                    // The last match wins because z runs from bottom to top. At row 8, column 16
                    // all three match and A is chosen; once A is closed, C is.
                    int top = -1;
                    for (int i : z) {
                        const Placement& p = places[i];
                        if (row >= p.row && row < p.row + p.height + 2 && col >= p.col &&
                            col < p.col + p.width + 2)
                            top = i;
                    }
                    if (top < 0) {
                        ASSERT_TRUE(same_cell(Pc.text[row][col], original.cells[row][col]))
                            << when << " at " << row << "," << col;
                        continue;
                    }
                    const Placement& p = places[top];
                    bool inside = row > p.row && row <= p.row + p.height && col > p.col &&
                                  col <= p.col + p.width;
                    if (inside) {
                        ASSERT_EQ(Pc.text[row][col].ch, p.fill)
                            << when << " at " << row << "," << col;
                    } else {
                        // On the top window's frame it is enough that no window's fill letter
                        // shows through; which border character stands there is not checked.
                        ASSERT_NE(Pc.text[row][col].ch, 'A');
                        ASSERT_NE(Pc.text[row][col].ch, 'B');
                        ASSERT_NE(Pc.text[row][col].ch, 'C');
                    }
                }
        };
        expect_composed("after activate");
        for (int i : order) {
            wn_close(handles[i]);
            // The model must drop the window before the next check, or it would still expect the
            // closed one.
            z.erase(std::find(z.begin(), z.end(), i));
            expect_composed("after closing " + std::string(1, places[i].fill));
        }
        EXPECT_EQ(differing_cells(original), 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(TextWindows, WritesToACoveredWindowShowWhenItComesBackOnTop) {
    Window low = win_open(WIN_OPEN_AT_ONCE, 2, 2, 10, 3, 0x07, 0x07);
    Window high = win_open(WIN_OPEN_AT_ONCE, 2, 2, 10, 3, 0x70, 0x70);
    // Both windows share one place, so this text must be kept in the lower window's own storage
    // while the screen stays blank.
    wn_puts(low, 0, 0, "hidden");
    EXPECT_EQ(row_chars(3, 3, 6), "      ");
    wn_activate(low);
    EXPECT_EQ(row_chars(3, 3, 6), "hidden");
    EXPECT_EQ(Pc.text[3][3].attr, 0x07);
    wn_close(low);
    EXPECT_EQ(Pc.text[3][3].attr, 0x70);
    wn_close(high);
}

// What the program writes to the screen itself belongs to whatever it was
// written over: inside a window it goes when the window closes, outside it stays.
TEST_F(TextWindows, DirectScreenWritesBelongToTheLayerTheyCover) {
    Screen before = snapshot();
    Window w = win_open(WIN_OPEN_AT_ONCE, 5, 5, 10, 3, 0x07, 0x07);
    bios_set_cursor(0, 6, 6);
    bios_write_char_attr('x', 0x4F, 3); // inside the window
    bios_set_cursor(0, 20, 0);
    bios_write_char_attr('y', 0x2F, 2); // outside
    // This window covers both direct writes, so opening it must first take them in: the x cells
    // into w, the y cells into the screen beneath. Closing it then has to bring both back.
    Window over = win_open(WIN_OPEN_AT_ONCE, 0, 0, 30, 20, 0x07, 0x07);
    wn_close(over);
    EXPECT_EQ(row_chars(6, 6, 3), "xxx");
    wn_close(w);
    EXPECT_TRUE(same_cell(Pc.text[6][6], before.cells[6][6]));
    EXPECT_EQ(row_chars(20, 0, 2), "yy");
    EXPECT_EQ(Pc.text[20][0].attr, 0x2F);
}

TEST_F(TextWindows, TitlesStartAtTheSecondBorderCharacterInTheBorderAttribute) {
    Window w = win_open(WIN_OPEN_AT_ONCE, 0, 0, 6, 2, 0x30, 0x17);
    win_set_border_attribute(w, 0x1F);
    wn_title(w, "TOO LONG TITLE");
    EXPECT_EQ(row_chars(0, 0, 8), "\xC9TOO LO\xBB"); // cut before the corner
    EXPECT_EQ(Pc.text[0][1].attr, 0x1F);
    EXPECT_EQ(Pc.text[0][0].attr, 0x17); // the frame keeps its attribute
    // A shorter title must also wipe the rest of the longer one, giving those cells back the
    // border character and the frame's own attribute 0x17.
    wn_titlea(w, "ab", 0x31);
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the \xC9 escape.
    EXPECT_EQ(row_chars(0, 0, 8), "\xC9"
                                  "ab\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(Pc.text[0][1].attr, 0x31);
    EXPECT_EQ(Pc.text[0][3].attr, 0x17);
}

TEST_F(TextWindows, WrappingScrollingAndCutting) {
    Window w = win_open(WIN_OPEN_AT_ONCE, 0, 0, 5, 3, 0x07, 0x07);
    // From column 2 of a 5 wide row only "abc" fits; "defgh" then fills the last row exactly.
    wn_puts(w, 1, 2, "abcdefgh");
    EXPECT_EQ(row_chars(2, 1, 5), "  abc");
    EXPECT_EQ(row_chars(3, 1, 5), "defgh");
    // A row filled to the edge does not scroll until more text comes.
    EXPECT_EQ(row_chars(1, 1, 5), "     ");
    wn_puts(w, 2, 4, "i");
    EXPECT_EQ(row_chars(3, 1, 5), "defgi");
    // The full row and the newline together cause one scroll, not two: "12345" moves up a single
    // row and Z starts the bottom one.
    wn_puts(w, 2, 0, "12345\nZ");
    EXPECT_EQ(row_chars(1, 1, 5), "  abc");
    EXPECT_EQ(row_chars(2, 1, 5), "12345");
    EXPECT_EQ(row_chars(3, 1, 5), "Z    ");
    EXPECT_EQ(row_chars(4, 0, 7), "\xC8\xCD\xCD\xCD\xCD\xCD\xBC"); // the border stays

    // With wrapping off, text past the right edge is dropped instead of continued, but a newline
    // still moves to the next row.
    wn_wrap(w, 0);
    wn_clr(w);
    wn_puts(w, 0, 3, "cutoff");
    EXPECT_EQ(row_chars(1, 1, 6), "   cu\xBA");
    EXPECT_EQ(row_chars(2, 1, 5), "     ");
    wn_puts(w, 0, 0, "a\nb");
    EXPECT_EQ(row_chars(2, 1, 2), "b ");
}

TEST_F(TextWindows, PutsaAndPutcaUseTheirAttributeAndCharactersAreCp437) {
    Window w = win_open(WIN_OPEN_AT_ONCE, 0, 0, 10, 2, 0x30, 0x30);
    wn_putsa(w, 0, 1, "\xFB\x18", 0x0F);
    // Unlike wn_puts, wn_putca stores a newline as an ordinary character in the cell.
    wn_putca(w, 1, 0, '\n', 0x4F);
    EXPECT_EQ(Pc.text[1][2].ch, 0xFB);
    EXPECT_EQ(Pc.text[1][3].ch, 0x18);
    EXPECT_EQ(Pc.text[1][2].attr, 0x0F);
    EXPECT_EQ(Pc.text[2][1].ch, '\n');
    EXPECT_EQ(Pc.text[2][1].attr, 0x4F);
    win_set_attribute(w, 0x1E);
    wn_puts(w, 1, 5, "q");
    EXPECT_EQ(Pc.text[2][6].attr, 0x1E);
}

TEST_F(TextWindows, CursorTrackingFollowsTheWindowCursorAndCloseGivesItBack) {
    bios_set_cursor(0, 24, 0);
    Window w = win_open(WIN_OPEN_AT_ONCE, 10, 20, 20, 4, 0x1F, 0x1F);
    wn_puts(w, 1, 2, "abc");
    EXPECT_EQ(pc_cursor_row(), 24); // tracking is off at first
    // The window's own cursor moved while tracking was off. The interior starts at 11, 21 and the
    // text ended at row 1, column 5, so the screen cursor jumps to 12, 26.
    wn_sync(w, 1);
    EXPECT_EQ(pc_cursor_row(), 12);
    EXPECT_EQ(pc_cursor_col(), 26);
    wn_locate(w, 3, 0);
    EXPECT_EQ(pc_cursor_row(), 14);
    EXPECT_EQ(pc_cursor_col(), 21);
    wn_clr(w);
    EXPECT_EQ(pc_cursor_row(), 11);
    // The attribute is in the high byte and the character in the low one: a space in 0x1F.
    EXPECT_EQ(win_read_cell(0), 0x1F20);
    wn_close(w);
    EXPECT_EQ(pc_cursor_row(), 24);
    EXPECT_EQ(pc_cursor_col(), 0);
}

// Closing a window that is not on top hands the cursor it kept to the window
// above, so the last close still gives back the cursor found at the first open.
TEST_F(TextWindows, CursorBeneathSurvivesClosingOutOfOrder) {
    bios_set_cursor(0, 1, 1);
    Window a = win_open(WIN_OPEN_AT_ONCE, 2, 2, 10, 3, 0x07, 0x07);
    bios_set_cursor(0, 2, 2);
    Window b = win_open(WIN_OPEN_AT_ONCE, 4, 4, 10, 3, 0x07, 0x07);
    bios_set_cursor(0, 3, 3);
    // Window a kept 1, 1 and b kept 2, 2. Closing a replaces b's value with 1, 1, which is what b
    // gives back later.
    wn_close(a);
    EXPECT_EQ(pc_cursor_row(), 3); // b is on top and keeps the cursor
    wn_close(b);
    EXPECT_EQ(pc_cursor_row(), 1);
    EXPECT_EQ(pc_cursor_col(), 1);
}

TEST_F(TextWindows, SavedScreenIsOneCopyWithTheCursor) {
    Screen first = snapshot();
    bios_set_cursor(0, 7, 8);
    bios_set_cursor_shape(12, 13);
    EXPECT_EQ(win_save_screen(), 1);
    bios_clear_text_screen(0x00);
    bios_set_cursor(0, 25, 80);
    // Had this call replaced the copy, the restore below would bring back the cleared screen and
    // the moved cursor.
    EXPECT_EQ(win_save_screen(), 1); // the held copy stays
    Window w = win_open(WIN_OPEN_AT_ONCE, 0, 0, 10, 10, 0x70, 0x70);
    wn_close(w);
    EXPECT_EQ(win_restore_screen(), 1);
    EXPECT_EQ(differing_cells(first), 0);
    EXPECT_EQ(pc_cursor_row(), 7);
    EXPECT_EQ(pc_cursor_col(), 8);
    EXPECT_EQ(Pc.cursor_start, 12);
    EXPECT_EQ(Pc.cursor_end, 13);
    // Restoring uses up the copy, so a second restore finds none and reports 0.
    EXPECT_EQ(win_restore_screen(), 0);
}

TEST_F(TextWindows, BorderCharactersApplyToWindowsOpenedLater) {
    Window menu = win_open(WIN_OPEN_AT_ONCE, 0, 0, 3, 1, 0x30, 0x30);
    // The order is top left, top right, horizontal, vertical, bottom left, bottom right.
    win_border_chars(213, 184, 205, 179, 212, 190);
    Window dialog = win_open(WIN_OPEN_AT_ONCE, 5, 0, 3, 1, 0x1F, 0x1F);
    EXPECT_EQ(row_chars(5, 0, 5), "\xD5\xCD\xCD\xCD\xB8");
    EXPECT_EQ(row_chars(6, 0, 5), "\xB3   \xB3");
    EXPECT_EQ(row_chars(7, 0, 5), "\xD4\xCD\xCD\xCD\xBE");
    wn_title(menu, "M"); // the older window keeps its own frame
    EXPECT_EQ(row_chars(0, 0, 5), "\xC9M\xCD\xCD\xBB");
    wn_close(dialog);
    wn_close(menu);
}

TEST_F(TextWindows, StorageLimitAndInvalidHandles) {
    win_set_storage_limit(2);
    Window a = win_open(WIN_OPEN_AT_ONCE, 0, 0, 5, 2, 0x07, 0x07);
    Window b = win_open(WIN_OPEN_AT_ONCE, 5, 0, 5, 2, 0x07, 0x07);
    // A refused open returns NO_WINDOW and leaves the count as it was; closing b makes room again.
    EXPECT_EQ(win_open(WIN_OPEN_AT_ONCE, 10, 0, 5, 2, 0x07, 0x07), NO_WINDOW);
    EXPECT_EQ(win_open_count(), 2);
    wn_close(b);
    Screen with_a = snapshot();
    Window c = win_open(WIN_OPEN_AT_ONCE, 10, 0, 5, 2, 0x07, 0x07);
    EXPECT_NE(c, b); // handles are never given out twice
    wn_close(c);
    // A closed, unknown or empty handle is ignored.
    for (Window stale : {b, c, NO_WINDOW, 12345}) {
        wn_puts(stale, 0, 0, "x");
        wn_putca(stale, 0, 0, 'x', 0x07);
        wn_title(stale, "x");
        wn_clr(stale);
        wn_activate(stale);
        wn_sync(stale, 1);
        wn_close(stale);
    }
    EXPECT_EQ(differing_cells(with_a), 0);
    EXPECT_EQ(win_open_count(), 1);
    wn_close(a);
    win_set_storage_limit(0);
    EXPECT_EQ(win_open(WIN_OPEN_AT_ONCE, 0, 0, 5, 2, 0x07, 0x07), NO_WINDOW);
}

TEST_F(TextWindows, OutOfRangeWritesStayInsideTheWindow) {
    Screen before = snapshot();
    Window w = win_open(WIN_OPEN_AT_ONCE, 20, 70, 8, 2, 0x07, 0x07);
    Screen opened = snapshot();
    // The interior has rows 0 and 1 and columns 0 to 7, so each of these calls starts outside it
    // and must change nothing.
    wn_puts(w, 5, 0, "below");
    wn_puts(w, -1, 0, "above");
    wn_putca(w, 0, 8, 'x', 0x07);
    wn_locate(w, 99, 99);
    EXPECT_EQ(differing_cells(opened), 0);
    // A window running past the screen's edge is clipped, not refused.
    Window edge = win_open(WIN_OPEN_AT_ONCE, 23, 75, 10, 5, 0x07, 0x07);
    ASSERT_NE(edge, NO_WINDOW);
    wn_puts(edge, 0, 0, "0123456789");
    // Only columns 75 to 79 are on screen: the left border and four of the ten characters.
    EXPECT_EQ(row_chars(24, 75, 5), "\xBA"
                                    "0123");
    wn_close(edge);
    wn_close(w);
    EXPECT_EQ(differing_cells(before), 0);
}

// The growing frames are shown one by one while the layer waits on the clock.
TEST_F(TextWindows, ExplodingWindowGrowsOverAboutATenthOfASecond) {
    Window w = NO_WINDOW;
    uint32_t took = 0;
    uint64_t presents = 0;
    // The program captures these locals by reference, so it has to end before the test returns.
    // Waiting for a key holds it with the window still open while the results are checked.
    headless::start([&] {
        uint64_t start = headless::now_ms();
        uint64_t before = headless::present_count();
        w = win_open(WIN_OPEN_EXPLODING, 3, 26, 24, 16, 0x70, 0x71);
        presents = headless::present_count() - before;
        took = static_cast<uint32_t>(headless::now_ms() - start);
        bios_key_read();
    });
    headless::wait_ms(1000);
    ASSERT_NE(w, NO_WINDOW);
    EXPECT_GE(took, 80u); // four frames of 20 ms before the full size
    EXPECT_LE(took, 90u);
    EXPECT_GE(presents, 4u);
    EXPECT_EQ(Pc.text[3][26].ch, 0xC9);
    // The bottom right corner lies at row 3 + 16 + 1 and column 26 + 24 + 1.
    EXPECT_EQ(Pc.text[20][51].ch, 0xBC);
    EXPECT_EQ(row_chars(4, 27, 24), std::string(24, ' '));
    EXPECT_EQ(Pc.text[4][27].attr, 0x70);
    EXPECT_EQ(Pc.text[3][26].attr, 0x71);
    // Satisfies the pending key read, which lets the program run to its end.
    headless::keys("x");
    EXPECT_TRUE(headless::finished());
}

} // namespace
