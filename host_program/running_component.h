#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/component_client.h"
#include "host/componentversion.h"
#include "host/initquit.h"
#include "host/mainmenu.h"
#include "host/playlist_callback.h"
#include "host/playlist_notification.h"
#include "host_program/diagnostics.h"
#include "standin/host.h"
#include "standin/library.h"

namespace host_program {

// A library that is not a component this host can run: it cannot be loaded, lacks the
// entry function, speaks another client version or publishes too little.
class library_refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The component as a player runs it: the library loaded and connected, its stored
// configuration kept in the state file, start-up and shut-down. The state file is
// written only when the configuration changed since it was read or last written, so a
// session that changed nothing never overwrites another session's change; a file that
// cannot be read is left alone, and one the component rejects is moved aside.
class running_component {
public:
    // Loads the library and the stored configuration; raises library_refused. Problems
    // with the state file are said through said, which keeps the status.
    running_component(const std::string& library_path, std::optional<std::filesystem::path> state_path,
                      diagnostics& said);
    running_component(const running_component&) = delete;
    running_component& operator=(const running_component&) = delete;
    ~running_component();

    // Marks services available and runs start-up; its failure passes on.
    void start();

    // Writes the state file if the configuration changed since it was last read or
    // written; a failure is said.
    void keep_state();

    // Writes the state file now, changed or not; raises state_error.
    void save_state();

    // Shut-down, then services withdrawn.
    void finish();

    standin::host& host() noexcept { return m_host; }
    const standin::host& host() const noexcept { return m_host; }
    playlist_callback& notifications() { return *m_receiver; }
    // Whether the component asked for the notification.
    bool wants(playlist_notification n) const noexcept { return asks_for(m_flags, n); }
    mainmenu_commands& commands() { return *m_commands; }
    // The menu group's popup interface, none when the group has no name to show.
    mainmenu_group_popup* menu_group() { return m_menu_group.get(); }
    componentversion& version() { return *m_version; }

    const std::optional<std::filesystem::path>& state_path() const noexcept { return m_state_path; }

private:
    std::vector<uint8_t> saved() const;
    void load(const std::vector<uint8_t>& bytes);
    void load_state();
    // Stops keeping the state for the rest of the session.
    void give_up_state(const std::string& message);

    diagnostics& m_said;
    std::string m_library_path;
    std::optional<std::filesystem::path> m_state_path;
    // What the state file holds as the component would write it; a save that differs
    // is a change to keep.
    std::vector<uint8_t> m_kept;

    // Declared before everything the component hands out, so that it is unloaded last.
    std::unique_ptr<standin::component_library> m_library;
    standin::host m_host;
    component_client* m_client = nullptr;
    service_ptr_t<initquit> m_start_up;
    service_ptr_t<playlist_callback_static> m_receiver;
    service_ptr_t<mainmenu_commands> m_commands;
    service_ptr_t<mainmenu_group_popup> m_menu_group;
    service_ptr_t<componentversion> m_version;
    uint32_t m_flags = 0;
    bool m_started = false;
};

}  // namespace host_program
