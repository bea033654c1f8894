// A model read from one of the calculation files in fixtures/.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "generator/chk_data.h"
#include "generator/divide_kui.h"
#include "generator/kui_heads.h"
#include "generator/pier_model.h"
#include "generator/prepare_loads.h"
#include "generator/read_cal_file.h"
#include "testsupport.h"

/// Copies fixture `name` as TVK_WIN.CAL into a fresh folder and reads it.
struct ReadFixture {
    testsupport::TempDir dir;
    CPierModel model;

    explicit ReadFixture(const std::string& name)
    {
        std::filesystem::copy_file(Fixture(name), dir / kCalFile);
        model.Folder = dir.path();
        LoadModelFromCalFile(model);
    }
};

/// The job's steps between reading and the deck, in the order Generate runs
/// them: loads, pile heads, pile division, span lengths.
inline void PrepareFrame(CPierModel& m)
{
    PrepareLoads(m);
    PlaceKuiHeads(m);
    DivideKui(m);
    SetSpanLengths(m);
}

/// A fixture read and run up to the deck.
struct DividedFixture : ReadFixture {
    explicit DividedFixture(const std::string& name)
        : ReadFixture(name)
    {
        PrepareFrame(model);
    }
};
