// SPDX-License-Identifier: GPL-3.0-or-later
// menus/menu_tables.h: the menus and check-lists as the program starts with
// them, written into the engine's MenuTable.
#pragma once

// MenuTable back to the tables' start values, its titles, labels and
// descriptions from the wording in use (every program_reset, and again once
// start-up has read the wording of the screens' language).
void menu_tables_reset();
