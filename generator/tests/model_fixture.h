// A model read from one of the calculation files in fixtures/.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "generator/pier_model.h"
#include "testsupport.h"

/// Copies fixture `name` as TVK_WIN.CAL into a fresh folder and reads it.
struct ReadFixture {
    testsupport::TempDir dir;
    CPierModel model;

    explicit ReadFixture(const std::string& name)
    {
        std::filesystem::copy_file(Fixture(name), dir / kCalFile);
        model.Folder = dir.path();
        model.ReadCalFile();
    }
};

/// The job's steps between reading and the deck, in the order Generate runs
/// them: loads, pile heads, pile division, span lengths.
inline void PrepareFrame(CPierModel& m)
{
    m.PrepareLoads();
    m.PlaceKuiHeads();
    m.DivideKui();
    m.SetSpanLengths();
}

/// A fixture read and run up to the deck.
struct DividedFixture : ReadFixture {
    explicit DividedFixture(const std::string& name)
        : ReadFixture(name)
    {
        PrepareFrame(model);
    }
};
