#pragma once

#include <cstdint>

#include "host/playlist_service.h"

// What the same job costs with no component at all, worked out by the benchmark's own
// host. A floor reaches the host only through its tables, as a component in another
// module must; it reads each item's length with the component's own per-item read
// (the same function, called the same way), so that no difference in generated code
// can make a floor slower than the component; it sums the positive lengths in order
// and renames the playlist with the same summary.
namespace floors {

// The least any component must ask of the host: per item, the handle the host lends
// during its enumeration, and the read's one reference, lock and unlock.
void minimal_update(playlist_service& playlists, uint32_t playlist);

// Exactly the host calls the component's algorithm makes: the enumeration into a list
// of its own (one counted copy an item), then per item a second counted copy and the
// read, in one lock and unlock.
void replay_update(playlist_service& playlists, uint32_t playlist);

}  // namespace floors
