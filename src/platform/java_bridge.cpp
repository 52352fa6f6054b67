#include "platform/java_bridge.h"

namespace keyfold {
namespace {

class DesktopJavaBridge final : public JavaBridge {
public:
    std::string ApplicationIdentifier() override { Refuse(); }
    JavaReference FindClass(std::string_view) override { Refuse(); }
    JavaReference GetStatic(const JavaReference&, std::string_view) override { Refuse(); }
    JavaReference NewString(std::string_view) override { Refuse(); }
    JavaReference NewObject(std::string_view, const JavaArguments&) override { Refuse(); }
    JavaReference NewProxy(std::string_view, ProxyHandler) override { Refuse(); }
    void Call(const JavaReference&, std::string_view, const JavaArguments&) override { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw JavaError("The Java bridge is unavailable on this platform"); }
};

}  // namespace

std::unique_ptr<JavaBridge> MakeDesktopJavaBridge() {
    return std::make_unique<DesktopJavaBridge>();
}

}  // namespace keyfold
