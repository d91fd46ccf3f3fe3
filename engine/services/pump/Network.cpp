/*
 * Holds one process-wide flag that the fault tables' network calls consult.
 */
#include "engine/services/pump/Network.h"

namespace engine::services {
namespace {
bool online = true;
}

bool Network::IsOnline() { return online; }
void Network::SetOnline(bool on) { online = on; }

}  // namespace engine::services
