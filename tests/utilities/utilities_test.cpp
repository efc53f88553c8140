/*
 * Exercises the utility headers one area at a time: single instances, a serialized dictionary,
 * random draws, range and geometry helpers, eases, debug drawing, type creation by name, and the
 * frame rate check. Tests that spawn components or need frames to pass run on the engine fixture,
 * while the dictionary and registry tests are plain ones. Most expected values are worked out by
 * hand from small inputs. Tests that provoke an error or a log line match the gathered messages
 * exactly, so one message too many fails them as well.
 */
#include "engine/core/time.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "support/engine_test.h"
#include "utilities/avatar_manager.h"
#include "utilities/bot_manager.h"
#include "utilities/dynamic_settings.h"
#include "utilities/engine_serialized_dictionary.h"
#include "utilities/extensions.h"
#include "utilities/generic_extensions.h"
#include "utilities/quent_helpers.h"
#include "utilities/static_instance.h"
#include "utilities/type_registry.h"

namespace Sample {

// Each type passes itself to its base template and so has an instance of its own. The expected log
// line spells this one "Sample.Solo", with a dot.
struct Solo : Korvath::Utilities::Singleton<Solo> {};
struct Latest : Korvath::Utilities::StaticInstance<Latest> {};
struct Lasting : Korvath::Utilities::PersistentSingleton<Lasting> {};

// Both shares its bits with Right and Left, so a mask can overlap it without holding it whole.
enum class Sides { None = 0, Right = 2, Left = 1, Both = 3, Top = 4 };
BOOST_DESCRIBE_ENUM(Sides, None, Right, Left, Both, Top)

struct Named {
    std::string name = "unnamed";
};
struct Shape {
    int corners = 0;
};
// Shape comes second, behind a base that holds a string, so a Polygon's address is not that of its
// Shape part. Reading corners through a created Shape shows that the pointer was converted.
struct Polygon : Named, Shape {
    explicit Polygon(int count) : Shape{count} {}
};
BOOST_DESCRIBE_STRUCT(Polygon, (Named, Shape), ())

} // namespace Sample

namespace {

using namespace Engine;
using namespace Tovarin::Utility::GenericUtilities;
using namespace ::testing;
using UtilitiesTest = Testing::EngineTest;

TEST_F(UtilitiesTest, FirstSingletonStaysLastStaticInstanceWinsAndPersistentOnesSurviveLoads) {
    const auto first = Spawn<Sample::Solo>();
    const auto second = Spawn<Sample::Solo>();
    // Held apart from the component, to show that the duplicate component goes while its object
    // stays.
    const Engine::Ref<SceneObject> secondObject = second->Object();
    EXPECT_FALSE(Sample::Latest::Instance());
    Spawn<Sample::Latest>();
    const auto latest = Spawn<Sample::Latest>();
    RunFrames(1);
    EXPECT_EQ(Sample::Solo::Instance(), first);
    EXPECT_EQ(Sample::Latest::Instance(), latest);
    EXPECT_TRUE(!second && secondObject);
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("singleton class: Sample.Solo. Destroying this.")));

    const auto lasting = Spawn<Sample::Lasting>();
    Scene::Load([] {
        const auto early = Spawn<Sample::Latest>();
        EXPECT_FALSE(Sample::Latest::Instance()) << "No second search is made.";
    });
    EXPECT_EQ(Sample::Lasting::Instance(), lasting);
    EXPECT_FALSE(Sample::Solo::Instance());
}

TEST(SerializedDictionaryTest, LoadsAsFarAsTheShorterListWithLaterKeysWinning) {
    Korvath::Utilities::EngineSerializedDictionary<int, char> dictionary{{9, 'z'}};
    // Key 3 has no value and is left out, key 1 takes the later 'c' over 'a', and the entry for 9
    // from before the load is gone.
    dictionary.keyData = {1, 2, 1, 3};
    dictionary.valueData = {'a', 'b', 'c'};
    dictionary.OnAfterDeserialize();
    EXPECT_THAT(dictionary, ElementsAre(Pair(1, 'c'), Pair(2, 'b')));

    dictionary.OnBeforeSerialize();
    EXPECT_THAT(dictionary.keyData, ElementsAre(1, 2));
    EXPECT_THAT(dictionary.valueData, ElementsAre('c', 'b'));
}

TEST_F(UtilitiesTest, ShuffleReachesEveryOrderEvenlyAndDrawsHandleEmptyCollections) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::string letters = "abc";
        Extensions::Shuffle(letters);
        ++seen[letters];
    }
    // Three letters have 6 orders, so each is expected 1000 times in 6000 shuffles. The standard
    // deviation is about 29, which puts the limits some four deviations away.
    EXPECT_THAT(seen, AllOf(SizeIs(6), Each(Pair(_, AllOf(Gt(880), Lt(1120))))));

    namespace Game = Korvath::Utilities::Extensions;
    // Pointers make the empty result a null that can be compared. Drawing from nothing gives that
    // null, but popping from nothing throws.
    std::vector<int*> none;
    EXPECT_EQ(Game::GetRandom(none), nullptr);
    EXPECT_THAT(Game::GetRandom(none, 0), IsEmpty());
    EXPECT_THROW(Game::PopRandom(none), Error);
    EXPECT_EQ(Game::GetRandom(std::map<int, char>{{1, 'a'}}), 'a');
}

TEST_F(UtilitiesTest, RangesColoursFlagsAndGeometry) {
    namespace Game = Korvath::Utilities::Extensions;
    // A source range of no width gives the target's low end instead of a division by zero.
    EXPECT_EQ(Game::Remap(5, 2, 2, 0, 10), 0.0F);
    EXPECT_EQ(Game::Remap(15, 0, 10, 0, 1), 1.0F);
    // This remap runs past the target range, where the one above stops at 1.
    EXPECT_EQ(QuentHelpers::Math::ReMap(15, 0, 10, 0, 1), 1.5F);
    // Saturation rises from 0.5 to 1 with hue and brightness kept, and alpha comes back as 1, not
    // 0.2.
    EXPECT_EQ(Game::ChangeSaturation({1.0F, 0.75F, 0.5F, 0.2F}, 0.5F), Color(1.0F, 0.5F, 0.0F, 1.0F));
    // 5 is Left and Top. Both (3) is named too because it shares the bit of Left, while Right (2)
    // shares none.
    EXPECT_EQ(EnumMaskExtensions::ToNamesStr(static_cast<Sample::Sides>(5)), "Left,Both,Top");

    const auto object = SceneObject::Create("Moved");
    object->SetLocalPosition({1, 2, 3});
    Game::SetLocalPositionWithout(*object, Korvath::Utilities::VectorComponent::Y, 7, 8);
    EXPECT_EQ(object->LocalPosition(), Vec3(7, 2, 8));

    Vec3 hit;
    // The crossing is found in X and Z alone: at x = 1 the first line is a quarter of the way
    // along, and its own height there, 2, is the result. The second line's height of 5 plays no
    // part.
    EXPECT_TRUE(QuentHelpers::Physics::LineLineIntersection({0, 0, 0}, {4, 8, 0}, {1, 5, -1}, {1, 5, 1}, hit));
    EXPECT_EQ(hit, Vec3(1, 2, 0));
    // The second line starts at z = 1 and ends at z = 2, so it would meet the first only if
    // extended.
    EXPECT_FALSE(QuentHelpers::Physics::LineLineIntersection({0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {1, 0, 2}, hit));

    double squares = 0.0;
    for (int i = 0; i < 4000; ++i) {
        // The mean squared distance from the middle, 3.5, is the variance. A uniform draw over 0
        // to 7 would give about 4.1 instead of 1.
        squares += std::pow(QuentHelpers::Random::GetGaussianDistributedRange(0, 7) - 3.5F, 2.0F);
    }
    EXPECT_NEAR(squares / 4000, 1.0, 0.1);
}

TEST_F(UtilitiesTest, AnEaseStaysAtItsStartUntilItHasALengthAndHasBegun) {
    struct Case {
        float duration;
        float timer;
        float expected;
    };
    // From 2 to 5 over 2 seconds, one second gives 2 + 3 * 0.5 = 3.5, and 7 seconds stop at 5. A
    // zero or negative duration, or a timer below zero, gives the start value.
    for (const auto& [duration, timer, expected] :
         {Case{0.0F, 0.0F, 2.0F}, Case{0.0F, 3.0F, 2.0F}, Case{2.0F, -1.0F, 2.0F}, Case{-2.0F, 1.0F, 2.0F},
          Case{2.0F, 1.0F, 3.5F}, Case{2.0F, 7.0F, 5.0F}}) {
        // The ease adds this frame's step to the timer before it reads it.
        float advanced = timer - Time::Delta();
        EXPECT_EQ(Korvath::Utilities::Helpers::EaseFloatWithTime(2.0F, 5.0F, duration, Ease::Linear, advanced),
                  expected)
            << duration << " " << timer;
    }
}

TEST_F(UtilitiesTest, DebugFiguresStayForTheirDuration) {
    Spawn<Camera>();
    QuentHelpers::Debug::DrawArrow({}, Axis::Right, 2.0F, 1.0F, {}, 1.0F);
    QuentHelpers::Gizmo::DrawCircle({}, Axis::Up, 1.0F, 8);
    // The tip is longer than the arrow, so this reports an error and draws nothing. The 12
    // renderers are 4 of the first arrow and 8 of the circle.
    QuentHelpers::Gizmo::DrawArrow({}, Axis::Right, 1.0F, 2.0F);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Tip size")));
    EXPECT_THAT(Scene::FindAll<LineRenderer>(), SizeIs(12));
    RunSeconds(0.5);
    // The circle was given no duration and is gone, while the arrow lasts its full second.
    EXPECT_THAT(Scene::FindAll<LineRenderer>(), SizeIs(4));
    RunSeconds(0.6);
    EXPECT_THAT(Scene::FindAll<LineRenderer>(), IsEmpty());
}

TEST(TypeRegistryTest, CreatesByNameAsAnyBase) {
    using namespace QuentHelpers::Reflection;
    Register<Sample::Shape>("Shape");
    Register<Sample::Polygon, int>("Polygon");

    // The unknown first name gives way to the second, whose constructor takes the 5. Without a
    // second name the result is null.
    EXPECT_EQ(CreateInstanceFromTypeName<Sample::Shape>("Missing", "Polygon", {5})->corners, 5);
    EXPECT_EQ(CreateInstanceFromTypeName<Sample::Shape>("Missing"), nullptr);
    // A known name fails with an exception, not a null, when its type lacks the wanted base or, as
    // below, when the constructor's argument is missing.
    EXPECT_THROW(CreateInstanceFromTypeName<Sample::Named>("Shape"), Error);
    EXPECT_THROW(CreateInstanceFromTypeName<Sample::Shape>("Polygon"), Error);
    // Polygon derives from both bases and is listed once for each.
    EXPECT_THAT(GetInheritedClassTypes({typeid(Sample::Shape), typeid(Sample::Named)}),
                AllOf(SizeIs(2), Each(Pointee(::testing::Field(&Type::fullName, "Polygon")))));
}

TEST_F(UtilitiesTest, FrameRateVerdictIsRememberedForItsRequirementOnly) {
    std::vector<bool> verdicts;
    const auto test = Spawn<DynamicSettings>();
    test->OnTestFinished.Subscribe(test, [&](bool hasPassed) { verdicts.push_back(hasPassed); });
    const auto measure = [&](int rate) {
        test->Initialize(rate, 1.0F);
        test->StartTest();
        // Runs longer than the 1.0 given to Initialize, so that the verdict is in before the next
        // measurement begins.
        RunSeconds(2.0);
    };
    measure(30);
    measure(60);
    EXPECT_THAT(verdicts, ElementsAre(true, false));

    // No verdict is stored for 45, so nothing is reported. Going back to 60 repeats its failure at
    // once, without StartTest.
    test->Initialize(45, 0.0F);
    test->Initialize(60, 0.0F);
    EXPECT_THAT(verdicts, ElementsAre(true, false, false));
    EXPECT_EQ(StoredSettings::GetInt("DynamicSettingsSavedTestResult"), 1);
}

TEST_F(UtilitiesTest, BotNamesAreWellFormedAndAvatarLookupsAreChecked) {
    // Each kind of line end splits the text, and the empty line between two of them is dropped.
    EXPECT_THAT(NonEmptyLines("a\r\n\nb\rc\n"), ElementsAre("a", "b", "c"));
    BotManager::Load();
    for (int i = 0; i < 2000; ++i) {
        // Names have 3 to 10 characters and begin with a capital or a digit.
        ASSERT_THAT(BotManager::GetRandomBotName(), MatchesRegex("[A-Z0-9][A-Za-z0-9_]{2,9}"));
    }

    AvatarManager::Load();
    EXPECT_NE(AvatarManager::GetRandomAvatarSprite(), nullptr);
    EXPECT_EQ(AvatarManager::GetAvatarSprite(-1), nullptr);
    // Exactly one error is expected, so the random draw before the bad index must not report any.
    EXPECT_THAT(TakeErrors(), ElementsAre(R"("-1" is outside the "avatarSprites" length.)"));
}

} // namespace
