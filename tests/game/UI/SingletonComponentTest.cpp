/*
 * Checks how a singleton component registers itself, what its static accessors report and which
 * warnings are logged. An instance registers once its object is active, the first one keeps its
 * place, and it counts as absent after it is destroyed. Tests that read or create an instance open
 * their own scene first, so that nothing registered in one test reaches the next. Warnings are
 * compared as exact text, including the full type name, which is parsed out of a compiler's
 * function signature.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Core/SingletonComponent.h"

namespace Tollgrove::WordGame {

// Stands outside the unnamed namespace below because the expected messages spell out the full type
// name, and an unnamed namespace would add a part to it that differs between compilers.
class RegistryService : public SingletonComponent<RegistryService> {
public:
    TG_COMPONENT(RegistryService)
};

class AwakeService : public SingletonComponent<AwakeService> {
public:
    TG_COMPONENT(AwakeService)
    bool awakeRan = false;

protected:
    // The override replaces the base Awake(), so the base version runs only through this explicit
    // call. Without it the service would not register.
    void Awake() override {
        SingletonComponent<AwakeService>::Awake();
        awakeRan = true;
    }
};

struct Outer {
    struct Inner {};
};

namespace {

using Engine::LogCapture;
using Engine::LogLevel;

const char* kNullWarning =
    "[SingletonComponent] Returning null instance for component of type Tollgrove::WordGame::RegistryService.";
const char* kAlreadySet = "[SingletonComponent] Instance already set for type Tollgrove::WordGame::RegistryService";

TEST(SingletonComponent, FullTypeNameIncludesNamespacesAndTemplateArguments) {
    EXPECT_EQ(detail::FullTypeName<RegistryService>(), "Tollgrove::WordGame::RegistryService");
    EXPECT_EQ(detail::FullTypeName<Outer::Inner>(), "Tollgrove::WordGame::Outer::Inner");
    EXPECT_EQ(detail::FullTypeName<int>(), "int");
}

TEST(SingletonComponent, SignatureParsingCoversTheCompilersForms) {
    struct Case {
        const char* signature;
        const char* expected;
    };
    // In the first form the name ends at the semicolon. In the second it ends at the closing
    // bracket, and the comma inside the template arguments must not cut it short. The third drops
    // the leading class keyword. Text with no argument to find comes back unchanged.
    const Case cases[] = {
        {"std::string_view ns::FullTypeName() [with T = A::B; std::string_view = std::basic_string_view<char>]", "A::B"},
        {"std::string_view ns::FullTypeName() [T = A::B<int, C>]", "A::B<int, C>"},
        {"class std::basic_string_view<char> __cdecl ns::detail::FullTypeName<class A::B>(void)", "A::B"},
        {"no template argument here", "no template argument here"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::TypeNameFromSignature(c.signature), c.expected) << c.signature;
    }
}

// Exists() is the way to ask without leaving a log line. The warning is not limited to once, so
// two reads of Instance() give two lines.
TEST(SingletonComponent, NoInstanceWarnsOnEveryReadButExistsIsSilent) {
    Engine::Scene scene;
    LogCapture log;
    EXPECT_FALSE(RegistryService::Exists());
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(RegistryService::Instance(), nullptr);
    EXPECT_EQ(RegistryService::Instance(), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.text, kNullWarning);
    }
}

TEST(SingletonComponent, FirstInstanceStaysRegisteredAndASecondOneWarns) {
    Engine::Scene scene;
    LogCapture log;
    auto* first = Engine::GameObject::Create("First")->AddComponent<RegistryService>();
    EXPECT_TRUE(RegistryService::Exists());
    EXPECT_EQ(RegistryService::Instance(), first);
    EXPECT_EQ(log.Lines().size(), 0u);

    Engine::GameObject::Create("Second")->AddComponent<RegistryService>();
    EXPECT_EQ(RegistryService::Instance(), first);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, kAlreadySet);
}

TEST(SingletonComponent, ASecondComponentOnTheSameObjectRegistersTheFirstSilently) {
    Engine::Scene scene;
    LogCapture log;
    auto* object = Engine::GameObject::Create("Service");
    auto* first = object->AddComponent<RegistryService>();
    // Both components sit on one object here, so no warning is expected, unlike for the second
    // object in the test above.
    object->AddComponent<RegistryService>();
    EXPECT_EQ(RegistryService::Instance(), first);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SingletonComponent, DestroyedInstanceCountsAsAbsentUntilAnotherRegisters) {
    Engine::Scene scene;
    LogCapture log;
    auto* first = Engine::GameObject::Create("First");
    first->AddComponent<RegistryService>();
    Engine::Destroy(first);
    // Completes the deletion, so the checks below look at an instance that is really gone. The
    // later registration must then count as a first one, without the already-set warning.
    scene.FlushDestroyed();
    EXPECT_FALSE(RegistryService::Exists());
    EXPECT_EQ(RegistryService::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kNullWarning), 1);

    auto* second = Engine::GameObject::Create("Second")->AddComponent<RegistryService>();
    EXPECT_EQ(RegistryService::Instance(), second);
    EXPECT_EQ(log.Count(LogLevel::Warning, kAlreadySet), 0);
}

TEST(SingletonComponent, RegistersWhenItsObjectFirstBecomesActive) {
    Engine::Scene scene;
    LogCapture log;
    auto* root = Engine::GameObject::Create("Root");
    root->SetActive(false);
    // Added under an inactive root, so Awake() has to wait. Activating the root reaches the child,
    // and only then does the service register.
    auto* service = Engine::GameObject::Create("Service", root->transform())->AddComponent<AwakeService>();
    EXPECT_FALSE(AwakeService::Exists());
    root->SetActive(true);
    EXPECT_TRUE(service->awakeRan);
    EXPECT_EQ(AwakeService::Instance(), service);
}

TEST(SingletonComponent, TheSceneEndingLeavesNoInstance) {
    {
        Engine::Scene scene;
        Engine::GameObject::Create("Service")->AddComponent<RegistryService>();
        EXPECT_TRUE(RegistryService::Exists());
    }
    // The registration is static and could outlast the scene; a stale one would point at a deleted
    // component.
    EXPECT_FALSE(RegistryService::Exists());
}

}  // namespace
}  // namespace Tollgrove::WordGame
