/*
 * Runs a component library the way a player would. The constructor loads and connects the library,
 * checks the protocol version, takes the services this host needs and loads the stored
 * configuration; start and finish run the component's start-up and shut-down. State is tracked by
 * comparing the component's saved configuration bytes with m_kept, the bytes last read or written,
 * so keep_state writes only when something really changed. The expected order is construction,
 * start, commands with keep_state or save_state, finish, then destruction.
 */
#include "host_program/running_component.h"

#include "host_program/state_file.h"
#include "standin/published.h"
#include "standin/streams.h"

namespace host_program {

namespace {

// The component protocol revision this host speaks.
constexpr uint32_t host_client_version = 71;

}  // namespace

running_component::running_component(const std::string& library_path, std::optional<std::filesystem::path> state_path,
                                     diagnostics& said)
    : m_said(said), m_library_path(library_path), m_state_path(std::move(state_path)) {
    try {
        m_library = std::make_unique<standin::component_library>(m_library_path);
        m_client = &m_library->connect(m_host);
    } catch (const std::runtime_error& e) {
        // Load and connect failures are rethrown as library_refused, so callers catch one type for
        // every refused library.
        throw library_refused(e.what());
    }
    const uint32_t version = m_client->client_version();
    // A version mismatch is refused before any service is used.
    if (version != host_client_version) {
        throw library_refused(m_library_path + " answers client version " + std::to_string(version) +
                              "; this host speaks version " + std::to_string(host_client_version));
    }
    m_start_up = standin::published<initquit>(*m_client, initquit::class_guid);
    m_receiver = standin::published<playlist_callback_static>(*m_client, playlist_callback_static::class_guid);
    m_commands = standin::published<mainmenu_commands>(*m_client, mainmenu_commands::class_guid);
    m_version = standin::published<componentversion>(*m_client, componentversion::class_guid);
    const auto group = standin::published<mainmenu_group>(*m_client, mainmenu_group::class_guid);
    // All five services are required. The group is only used to query the optional popup interface
    // below.
    if (!m_start_up || !m_receiver || !m_commands || !m_version || !group) {
        throw library_refused(m_library_path + " does not publish every service this host needs");
    }
    service_ptr_t<service_base> popup;
    // A group without the popup interface leaves m_menu_group empty, and menu_group() then returns
    // none.
    if (group->service_query(popup, mainmenu_group_popup::class_guid)) {
        m_menu_group.adopt(static_cast<mainmenu_group_popup*>(popup.detach()));
    }
    // The flags are read once, and wants() answers from this copy.
    m_flags = m_receiver->get_flags();
    // The component gets an absolute path, whatever the working directory is.
    const std::filesystem::path path = std::filesystem::absolute(m_library_path);
    m_client->set_module_path(path.string().c_str(), path.filename().string().c_str());
    // load_state runs last, once m_client is connected, because it saves and loads through the
    // client.
    load_state();
}

running_component::~running_component() {
    // Everything the component handed out goes back before the library is unloaded.
    m_version.reset();
    m_menu_group.reset();
    m_commands.reset();
    m_receiver.reset();
    m_start_up.reset();
    m_host.queue().discard();
}

std::vector<uint8_t> running_component::saved() const {
    standin::memory_output_stream out;
    standin::never_abort abort;
    m_client->save_configuration(out, abort);
    // These bytes are what keep_state compares with m_kept and what the state file stores.
    return out.bytes();
}

void running_component::load(const std::vector<uint8_t>& bytes) {
    standin::memory_input_stream in(bytes);
    standin::never_abort abort;
    m_client->load_configuration(in, abort);
}

void running_component::give_up_state(const std::string& message) {
    m_said.state_problem(message + "; this session's settings will not be kept");
    // With no path set, keep_state and save_state do nothing for the rest of the session.
    m_state_path.reset();
}

void running_component::load_state() {
    // What a fresh component saves: the defaults, to go back to if the stored
    // configuration is rejected after the component took part of it.
    const std::vector<uint8_t> defaults = saved();
    // With no state path or no stored file, m_kept holds the defaults, so a session that changes
    // nothing writes no file.
    m_kept = defaults;
    if (!m_state_path) return;
    std::optional<std::vector<uint8_t>> stored;
    try {
        stored = read_state(*m_state_path);
    } catch (const state_error& e) {
        return give_up_state(e.what());
    }
    if (!stored) return;
    // The failure's text is copied out and the handler left before anything else
    // happens: the exception object belongs to the library.
    bool rejected = false;
    std::string rejection;
    try {
        load(*stored);
    } catch (const std::exception& e) {
        rejected = true;
        rejection = e.what();
    }
    if (!rejected) {
        // The baseline is the component's own save of what it took, not the stored bytes, so a
        // file that differs only in form is not rewritten.
        m_kept = saved();
        return;
    }
    m_said.state_note("state file " + m_state_path->string() + " rejected: " + rejection);
    // The component goes back to the defaults and m_kept still holds them, so the next change
    // writes a new file at the same path.
    load(defaults);
    try {
        m_said.state_note("kept aside as " + keep_aside(*m_state_path).string() + "; going on with the defaults");
    } catch (const state_error& e) {
        // If the file cannot be moved aside, the state is given up, so the rejected file is never
        // written over.
        give_up_state(e.what());
    }
}

void running_component::keep_state() {
    if (!m_state_path) return;
    const std::vector<uint8_t> bytes = saved();
    // When the bytes are unchanged, nothing is written.
    if (bytes == m_kept) return;
    try {
        write_state(*m_state_path, bytes);
        m_kept = bytes;
    } catch (const state_error& e) {
        // m_kept stays as it was, so the next keep_state tries the write again.
        m_said.state_problem(e.what());
    }
}

void running_component::save_state() {
    if (!m_state_path) return;
    const std::vector<uint8_t> bytes = saved();
    // Any state_error passes to the caller, and m_kept is updated only after a successful write.
    write_state(*m_state_path, bytes);
    m_kept = bytes;
}

void running_component::start() {
    m_client->set_services_state(true);
    // The flag is set before on_init, so finish still runs on_quit when on_init throws.
    m_started = true;
    m_start_up->on_init();
}

void running_component::finish() {
    // The state is kept first, while services are still marked available.
    keep_state();
    // Services are withdrawn however shut-down ends.
    struct withdraw {
        component_client* client;
        // This destructor runs when finish returns, including when on_quit throws.
        ~withdraw() { client->set_services_state(false); }
    } const withdrawn{m_client};
    // on_quit runs only if start got as far as on_init.
    if (m_started) m_start_up->on_quit();
}

}  // namespace host_program
