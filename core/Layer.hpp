#pragma once

// Physics layer masks (bit n stands for layer n) and the layer numbers given to scene objects.
struct Layer {
    static constexpr int default_ = 1;     // "default" is a keyword in C++
    static constexpr int terrain = 32785;  // layers 0, 4, 15
    static constexpr int ground = 32769;   // layers 0, 15
    static constexpr int water = 16;
    static constexpr int plant = 256;
    static constexpr int meat = 1024;

    struct SceneObject {
        static constexpr int water = 4;
        static constexpr int plant = 8;
        static constexpr int plantMouth = 9;
        static constexpr int meat = 10;
        static constexpr int meatMouth = 11;
        static constexpr int duck = 14;
    };
};
