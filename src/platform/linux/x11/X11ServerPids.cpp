#include "X11ServerPids.h"

#include "X11ClientMachine.h"
#include "XcbReplies.h"

#include <unistd.h>

#include <unordered_map>

#include <xcb/res.h>

namespace tessavane::desktop::x11client {

std::vector<qint64> serverPids(xcb_connection_t* connection, const std::vector<std::uint32_t>& windows) {
    std::vector<qint64> pids(windows.size(), 0);
    if (windows.empty() || !connection || xcb_connection_has_error(connection))
        return pids;
    // XCB closes the connection on a request of an extension the server lacks; the answer is kept per connection.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (!extension || !extension->present)
        return pids;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // An id's bits above the resource part name its client: the server answers with those bits alone. XIDs have 29
    // bits.
    const std::uint32_t clientBits = ~setup->resource_id_mask & 0x1FFFFFFFu;
    const std::uint32_t ownClient = setup->resource_id_base & clientBits;
    std::vector<xcb_res_client_id_spec_t> specs;
    specs.reserve(windows.size() + 1);
    specs.push_back({ownClient, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID});
    // Client 0 is the server itself, and asking for it would ask for every client.
    for (const std::uint32_t window : windows)
        if ((window & clientBits) != 0)
            specs.push_back({window & clientBits, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID});
    if (specs.size() == 1)
        return pids;
    xcb_generic_error_t* error = nullptr;
    // A server before version 1.2 answers with an error, which leaves every process unknown.
    const XcbReplies::Owned<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(
        connection, xcb_res_query_client_ids(connection, static_cast<std::uint32_t>(specs.size()), specs.data()),
        &error));
    std::free(error);
    if (!reply)
        return pids;
    std::unordered_map<std::uint32_t, qint64> byClient;
    for (auto value = xcb_res_query_client_ids_ids_iterator(reply.get()); value.rem > 0;
         xcb_res_client_id_value_next(&value)) {
        if (!(value.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) ||
            xcb_res_client_id_value_value_length(value.data) < 1)
            continue;
        byClient.emplace(value.data->spec.client, xcb_res_client_id_value_value(value.data)[0]);
    }
    // A server in another process namespace names processes that are other ones here, or none.
    const auto own = byClient.find(ownClient);
    if (own == byClient.end() || own->second != static_cast<qint64>(::getpid()))
        return pids;
    for (std::size_t index = 0; index < windows.size(); ++index)
        if (const auto found = byClient.find(windows[index] & clientBits);
            (windows[index] & clientBits) != 0 && found != byClient.end() && found->second > 0)
            pids[index] = found->second;
    return pids;
}

void addServerPids(xcb_connection_t* connection, const std::vector<std::uint32_t>& windows,
                   const std::vector<QByteArray>& machines, std::vector<std::vector<std::uint32_t>>& pidItems) {
    std::vector<std::size_t> asked;
    std::vector<std::uint32_t> askedWindows;
    for (std::size_t index = 0; index < windows.size() && index < pidItems.size(); ++index)
        if (pidItems[index].empty() && asksServer(machines.size() > index ? machines[index] : QByteArray())) {
            asked.push_back(index);
            askedWindows.push_back(windows[index]);
        }
    if (asked.empty())
        return;
    const std::vector<qint64> pids = serverPids(connection, askedWindows);
    for (std::size_t at = 0; at < asked.size(); ++at)
        if (pids[at] > 0)
            pidItems[asked[at]] = {static_cast<std::uint32_t>(pids[at])};
}

} // namespace tessavane::desktop::x11client
