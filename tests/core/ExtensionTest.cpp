/*
 * Checks the value helpers of Extension against literal tables, and those that work on nodes,
 * random streams or animations against live engine objects. The node and animation cases build
 * their own HeadlessRunner, and run a frame where an effect shows up only later. The shuffle cases
 * compare streams and orders with each other, so they don't depend on which order a seed gives.
 */
#include <gtest/gtest.h>

#include "core/Extension.hpp"
#include "engine/app/HeadlessRunner.hpp"

TEST(Extension, RoundsHalvesToEven) {
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, while 2.4 and 2.6 round to the
    // nearest. 1e6f + 0.5f is exact in a float, so it is a real tie and falls to 1000000.
    const std::pair<float, float> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2},   {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0, 0},     {3.5f, 4},   {1e6f + 0.5f, 1e6f}};
    for (auto [in, out] : cases)
        EXPECT_EQ(Extension::RoundHalfToEven(in), out) << in;
    EXPECT_EQ(Extension::ToVector2Int(glm::vec2(2.5f, -1.5f)), glm::ivec2(2, -2));
    EXPECT_EQ(Extension::ToVector2Int(glm::vec3(3.5f, 0.5f, 9.0f)), glm::ivec2(4, 0));
    // Unlike x and y, z is not rounded but set to 0, so 7 is lost.
    EXPECT_EQ(Extension::Round(glm::vec3(0.5f, 1.5f, 7.0f)), glm::vec3(0, 2, 0));
}

// The third argument of the four-argument SetBit acts as on or off, not as a value to store: 5
// fills the three bits from bit 4 with ones, 16 + 32 + 64 = 112, and 0 clears the low four bits of
// 255, leaving 240. GetBit with a count of zero or less gives 0, and the sign bit of -5 reads as
// 1, not -1.
TEST(Extension, BitFields) {
    struct Case {
        int got, want;
    } cases[] = {
        {Extension::GetBit(-5, 31), 1},
        {Extension::GetBit(0b1011000, 3, 4), 0b1011},
        {Extension::GetBit(0b1011000, 3, 0), 0},
        {Extension::GetBit(0b1011000, 3, -2), 0},
        {Extension::GetBit(1, 32), 1},  // bit numbers wrap at 32
        {Extension::SetBit(0, 4, 5, 3), 112},
        {Extension::SetBit(255, 0, 0, 4), 240},
        {Extension::SetBit(0, 31, 1), static_cast<int>(0x80000000u)},
        {Extension::SetBit0(7, 1), 5},
        {Extension::SetBit1(0, 33), 2},
        {Extension::Contains(1024, 10), 1},
        {Extension::Contains(1024, 11), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Extension, OutOfRangeInputsAreSafe) {
    EXPECT_EQ(Extension::ReplaceAt("11", 0, '0'), "01");
    EXPECT_EQ(Extension::ReplaceAt("11", 2, '0'), "11");
    EXPECT_EQ(Extension::ReplaceAt("11", -1, '0'), "11");
    EXPECT_EQ(Extension::ReplaceAt("", 0, '0'), "");

    const std::vector<int> data{1, 2, 3, 4, 5};
    EXPECT_EQ(Extension::SubArray(data, 1, 3), (std::vector<int>{2, 3, 4}));
    // A length past the end is cut to what is left: from index 3 only 4 and 5 remain.
    EXPECT_EQ(Extension::SubArray(data, 3, 10), (std::vector<int>{4, 5}));
    EXPECT_TRUE(Extension::SubArray(data, 9, 2).empty());
    EXPECT_TRUE(Extension::SubArray(data, 1, -3).empty());

    eng::HeadlessRunner runner;
    eng::SceneObject& parent = runner.world().create("p");
    for (int i = 0; i < 3; ++i)
        parent.createChild("c");
    EXPECT_EQ(Extension::GetChildren(parent.node(), 2).size(), 2u);
    EXPECT_EQ(Extension::GetChildren(parent.node(), 9).size(), 3u);
    EXPECT_EQ(Extension::GetChildren(parent.node(), -1).size(), 0u);

    Extension::ChildrenDestroy(parent.node());
    // The children are detached at once, before any frame; the world's own object count is read
    // after a frame, when only the parent is left.
    EXPECT_EQ(parent.node().childCount(), 0);
    runner.frames(1);
    EXPECT_EQ(runner.world().objectCount(), 1u);
}

TEST(Extension, ShuffleKeepsElementsAndLeavesTinyListsAlone) {
    std::vector<int> none, one{7}, many{1, 2, 3, 4, 5, 6, 7, 8};
    eng::Random unseeded;
    // The copy holds the same state, so equal next values prove that none of the three shuffles
    // took a draw.
    eng::Random copy = unseeded;
    Extension::Shuffle(none, unseeded);
    Extension::Shuffle(one, unseeded);
    Extension::Shuffle(many, unseeded);
    EXPECT_EQ(unseeded.value(), copy.value()) << "an unseeded stream is not drawn from";
    EXPECT_EQ(one, std::vector<int>{7});
    // Sorting removes the unknown order, so the comparison shows only that no element was lost or
    // doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Extension, ASeededShuffleRepeatsAndDrawsFromTheStream) {
    auto shuffled = [](uint32_t seed) {
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        eng::Random random(seed);
        Extension::Shuffle(list, random);
        return list;
    };
    EXPECT_EQ(shuffled(3), shuffled(3));
    EXPECT_NE(shuffled(3), shuffled(4));
}

TEST(Extension, PlaysGroupsOfAnimations) {
    eng::HeadlessRunner runner;
    auto clip = [](const char* name) {
        auto c = std::make_shared<eng::AnimationClip>(name, eng::WrapMode::Once, 1.0f);
        c->position("", eng::Curve<glm::vec3>{{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(1)}});
        return c;
    };
    std::vector<eng::Animation*> group;
    for (int i = 0; i < 2; ++i) {
        auto& a = runner.world().create("legs").addComponent<eng::Animation>();
        // Off, so that whatever plays below was started by Play.
        a.setPlayAutomatically(false);
        a.addClip(clip("walk"));
        a.addClip(clip("jump"));
        group.push_back(&a);
    }
    group.push_back(nullptr);  // a missing player is skipped
    // Without a name the group plays "walk", the clip added first.
    Extension::Play(group);
    EXPECT_TRUE(group[0]->isPlaying("walk") && group[1]->isPlaying("walk"));
    Extension::PlayQueued(group, "jump");
    EXPECT_FALSE(group[1]->isPlaying("jump")) << "queued behind the walk";
    Extension::Play(group, "jump");
    EXPECT_TRUE(group[0]->isPlaying("jump") && !group[0]->isPlaying("walk"));
}
