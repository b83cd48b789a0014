// SPDX-License-Identifier: GPL-3.0-or-later
// common/state_record.h: the one way the program keeps a value from call to call.
// A record declared as StateRecord<Record, floor> puts itself on the list its
// floor's reset walks, so declaring state is what puts it under the reset:
// there is no list of resets to keep.
#pragma once

#include <memory>

// The floors of the program (as the includes run), each reset after those
// below it, so that a record's start may read the records under it.
enum class StateFloor {
    machine,   // the PC: reset by the host's reset, not by program_reset
    services,  // the shared values and the services every lesson calls
    lessons,   // the drills, exercises, dialogs and help
    menus,     // the menus, their tables and check-lists
    main_loop, // start-up and the main loop
};

namespace state_detail {
using Step = void (*)(void* record);
// Called once by each record as it is constructed, before main runs; start
// is null for a record that has none.
void enlist(void* record, StateFloor floor, Step reset, Step start) noexcept;
// Called by a record as it ends (at the end of the process, or of a scope
// that declared one), so that no reset reaches it after.
void delist(void* record) noexcept;
} // namespace state_detail

// One subsystem's state, reached as `Record` through -> and *. Its start
// value is a Record built in place: its default member initialisers, or its
// constructor where a loop sets it (the machine's power-on). A record
// whose start needs more than values (a table filled from the wording) gives
// itself a member `void start()`, which runs once every record of its floor
// and the floors below holds its start value.
template <typename Record, StateFloor Floor> class StateRecord final {
  public:
    StateRecord() noexcept { state_detail::enlist(this, Floor, &reset_one, start_step()); }
    ~StateRecord() { state_detail::delist(this); }
    StateRecord(const StateRecord&) = delete; // one of each, at its one place
    StateRecord& operator=(const StateRecord&) = delete;

    constexpr Record* operator->() noexcept { return &value_; }
    constexpr const Record* operator->() const noexcept { return &value_; }
    constexpr Record& operator*() noexcept { return value_; }
    constexpr const Record& operator*() const noexcept { return value_; }

  private:
    // Built anew where it stands: what it owns is freed, no copy of it is
    // made on the stack, and a field may point into the record itself.
    static void reset_one(void* record) {
        Record* value = &static_cast<StateRecord*>(record)->value_;
        std::destroy_at(value);
        std::construct_at(value);
    }
    static constexpr state_detail::Step start_step() {
        if constexpr (requires(Record & r) { r.start(); }) {
            return [](void* record) { static_cast<StateRecord*>(record)->value_.start(); };
        } else {
            return nullptr;
        }
    }

    Record value_;
};

// Every record of the machine floor at its start value (the host's reset).
void state_reset_machine();
// Every record of the program's floors at its start value, floor by floor
// from the services up (program_reset).
void state_reset_program();
