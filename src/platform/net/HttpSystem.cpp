// Drives the HTTP client once per frame, after tasks, and cancels what still runs at shutdown.
#include "platform/net/HttpClient.h"
#include "platform/runtime/RuntimeSystem.h"

namespace app {
namespace {

class HttpSystem : public RuntimeSystem {
  public:
    void OnLateUpdate() override { HttpClient::Get().Poll(); }
    void OnShutdown() override { HttpClient::Get().AbortAll(); }
};

const bool registered = RuntimeSystems::Register<HttpSystem>();

}  // namespace
}  // namespace app
