// Frames kept from piers of the family (report/tests/fixtures/frames), for
// the tests of the frame-model figure without an engine run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "report/report_data.h"
#include "testsupport.h"

namespace drosset::kept_frames {

/// A kept frame file: a line "nodes,members", the nodes one a line
/// ("number,x,y,support,roller kind", m), then the members one a line
/// ("node i,node j", counted from 0).
inline CReportFrame ReadKeptFrame(const std::filesystem::path& file)
{
    std::istringstream in(testsupport::ReadBytes(file));
    CReportFrame frame;
    std::string line;
    char comma = 0;
    int nodes = 0, members = 0;
    std::getline(in, line);
    std::istringstream(line) >> nodes >> comma >> members;
    for (int k = 0; k < nodes && std::getline(in, line); ++k) {
        CReportNode node;
        std::istringstream(line) >> node.Number >> comma >> node.X >> comma >> node.Y >> comma >> node.Support >>
            comma >> node.SupportSub;
        node.XCopy = node.X;
        frame.Nodes.push_back(node);
    }
    for (int k = 0; k < members && std::getline(in, line); ++k) {
        CReportMember member;
        std::istringstream(line) >> member.NodeI >> comma >> member.NodeJ;
        frame.Members.push_back(member);
    }
    EXPECT_EQ(static_cast<int>(frame.Members.size()), members) << file;
    return frame;
}

}  // namespace drosset::kept_frames
