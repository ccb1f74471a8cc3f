#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "tools/mapgen/MapLand.hpp"

namespace mapgen {

// A map that cannot be finished: a placement that found no qualifying cell within its bound of
// draws. The map is lost, the generator can go on with the next one.
class GenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Time spent in each phase, summed over every map made by one generator, in seconds.
struct PhaseTimes {
    double features = 0;      // lakes, rivers, ranges, start, fruit trees, decoration, dirt
    double pathClearing = 0;  // ClearPath
    double smoothing = 0;     // ground pieces: SmoothTerrain passes and FixWater
    double writing = 0;       // the map text
};

struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(Cell, Cell) = default;
};

// Procedural maps: lakes, rivers, mountain ranges, the start cell, cleared paths to the edges,
// fruit trees, decoration and dirt, written as a map text. Every random number comes from the
// engine's shared source in a fixed order, so a seeded run repeats byte for byte.
//
// The state is public so tests can build a neighbourhood by hand and run one step on it.
class MapGenerator {
public:
    struct Jezioro {  // lakes
        static constexpr int minimalnyPoziomyRozmiar = 5;
        static constexpr int maksymalnyPoziomyRozmiar = 15;
        static constexpr int rozmiarBloku = 16;
        int ilosc = 5;
    };
    struct Rzeka {  // rivers
        static constexpr int minimalnaDlugoscOdcinka = 3;
        static constexpr int maksymalnaDlugoscOdcinka = 7;
        int ilosc = 3;
    };
    struct PasmoGorskie {  // mountain ranges
        static constexpr int ilosc = 5;
        static constexpr int rozmiarBloku = 16;
        static constexpr int minimalnyRozmiar = 1;
        static constexpr int maksymalnyRozmiar = 4;
        static constexpr float startowePrawdopodobienstwoLuki = 0.1f;
        static constexpr float krokowePrawdopodobienstwoLuki = 0.2f;
    };
    struct Roslina {  // fruit trees
        static constexpr int ilosc = 60;
        static constexpr int rozmiarBloku = 16;
    };
    struct Dekoracja {  // decoration
        static constexpr int rozmiarBloku = 4;
        static constexpr float procentPokryciaBloku = 0.07f;
    };

    // Ground codes.
    static constexpr int grass = 0;
    static constexpr int water = 1;
    static constexpr int dirt = 2;

    // A weight for a place, 0 when free.
    using IsPlaceOccupied = int (MapGenerator::*)(int x, int y, int size) const;

    // The size must pass sizeError (MapSize.hpp); otherwise std::invalid_argument.
    MapGenerator(int width, int height);

    // Every draw of the generator; seed it and the same maps come out byte for byte.
    eng::Random random;

    // Per-land numbers of lakes and rivers.
    void SetVariables(const std::string& name);

    // Makes one map for `land` (after SetVariables for it) and returns its map text. Throws
    // GenerationError when a placement runs out of draws, std::invalid_argument for a land that
    // landError rejects.
    std::string GenerateMap(const MapLand& land);
    // The two halves of GenerateMap: the map in memory, then its text (ground pieces included).
    void BuildMap(const MapLand& land);
    std::string WriteMapText();

    // --- occupation tests
    int IsEnvironmentOccupied(int x, int y, int size) const;
    int IsFoodOccupied(int x, int y, int size) const;
    int IsGroundOccupied(int x, int y, int size) const;
    bool IsOutOfRange(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height; }

    // --- placement
    void SetEnvironmentType(int x, int y, int type, int size);
    std::vector<int> GetOccupationInfo(int blockSize, IsPlaceOccupied operation, int size) const;
    void GetFreeSurface(int blockSize, int& x, int& y, IsPlaceOccupied operation, int size);
    void GetBlocksSize(int blockSize, int& blockHeight, int& blockWidth) const;

    // --- features, in pipeline order
    void CreateLakes();
    void CreateLake(int startX, int startY);
    void CreateRivers();
    void CreateRiver(int x, int y, int wayOut, bool yIsExit);
    void CreateMountainRanges();
    void CreateMountainRange(int startX, int startY, int mountainSize);
    void SetPlayerPosition();
    void ClearPath();
    bool FindPath(Cell poczatek, Cell cel, bool test);
    // The cells a test-mode FindPath from `start` can enter (start included, whether taken or
    // not), and their number.
    std::vector<uint8_t> ReachableFrom(Cell start, int& size) const;
    void SciezkaWytyczenie(const std::vector<Cell>& lista, const std::vector<int>& listaTworca,
                           int id, Cell start, Cell meta);
    void CreateFruitTrees();
    void CreateDecoration();
    void CreateDirt();
    // A cell of ground code `type` drawn at random, x then y, redrawn until one is found; after
    // `bound` draws a GenerationError naming what was looked for.
    Cell DrawCellOf(int type, const char* what, int bound);
    // A cell of block (bx, by) of side b drawn at random, x then y, redrawn until the place of
    // that size around it is free; after `bound` draws a GenerationError naming what was looked
    // for in which block.
    Cell DrawFreeCellInBlock(int bx, int by, int b, int size, const char* what, int bound);

    // --- output
    void SaveTerrain();
    bool SmoothTerrain(int x, int y, std::vector<int>& array);
    void FixWater(std::vector<int>& result) const;
    void SaveEnvironment();
    std::vector<std::vector<Cell>> Convert(const std::vector<int>& array) const;
    static int NumberOfSetBits(uint32_t i);
    void Write(const std::string& value);
    void Write(int id);
    void WriteArgs(const std::vector<std::string>& args);
    void WriteArgs(std::initializer_list<int> args);

    // The neighbourhood bits of a cell: bit 3(dx+1)+(dy+1) set when that neighbour has the
    // cell's ground code or lies off the map.
    int NeighbourBits(int x, int y) const;

    // The ground pieces of the current ground codes, as SaveTerrain writes them (changes the
    // ground codes where cells fit no piece).
    std::vector<int> ComputeGroundPieces();

    int index(int x, int y) const { return x * height + y; }
    int& ground(int x, int y) { return groundTypes[index(x, y)]; }

    const PhaseTimes& phaseTimes() const { return times; }

    int width;
    int height;
    std::vector<int> groundTypes;       // ground code per cell, index x·height + y
    std::vector<uint8_t> grid;          // 1 where the cell is taken
    std::vector<int> environmentTypes;  // 0 none, 1 mountain, 2.. food, F+2.. decoration
    MapLand land;
    std::vector<int> array;  // block occupation while fruit trees are placed, else empty
    bool arraySet = false;
    int playerPositionX = 0;
    int playerPositionY = 0;
    std::string stream;  // the map text being written

    Jezioro jezioro;
    Rzeka rzeka;

    // Smoothing tables: [row j][entry h].
    int combination[4][4];
    int combinationW[4][4];
    int terrainAddition[3];

    // What the last ClearPath did (for tests and the log).
    int pathTests = 0;
    int pathsCarved = 0;

private:
    int drawBound(int cells) const { return 200 * cells; }

    PhaseTimes times;
    // FindPath's scratch, kept between calls to spare allocations.
    std::vector<uint8_t> visited;
    std::vector<Cell> lista;
    std::vector<int> listaTworca;
};

}  // namespace mapgen
