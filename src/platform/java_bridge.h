#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace keyfold {

/// An object or a class on the Java side.
class JavaObject {
public:
    virtual ~JavaObject() = default;

    [[nodiscard]] virtual std::string ToString() const = 0;
};

/// Empty stands for Java's null.
using JavaReference = std::shared_ptr<const JavaObject>;
using JavaArguments = std::vector<std::variant<bool, JavaReference>>;

class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Calls into the Java side of an Android application. Every failure is thrown as a `JavaError`.
class JavaBridge {
public:
    /// Receives the calls that Java makes on a proxy, on a thread of Java's choosing.
    using ProxyHandler = std::function<void(const JavaArguments&)>;

    virtual ~JavaBridge() = default;

    [[nodiscard]] virtual std::string ApplicationIdentifier() = 0;

    [[nodiscard]] virtual JavaReference FindClass(std::string_view name) = 0;
    [[nodiscard]] virtual JavaReference GetStatic(const JavaReference& type, std::string_view field) = 0;

    [[nodiscard]] virtual JavaReference NewString(std::string_view text) = 0;
    [[nodiscard]] virtual JavaReference NewObject(std::string_view type, const JavaArguments& arguments) = 0;
    [[nodiscard]] virtual JavaReference NewProxy(std::string_view interface, ProxyHandler handler) = 0;

    /// Calls a method of an object, or a static method of a class.
    virtual void Call(const JavaReference& target, std::string_view method,
                      const JavaArguments& arguments) = 0;
};

/// The bridge of a desktop, which has no Java side: every call reports that it is unavailable.
[[nodiscard]] std::unique_ptr<JavaBridge> MakeDesktopJavaBridge();

}  // namespace keyfold
