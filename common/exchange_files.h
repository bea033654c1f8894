// Names of the files the programs exchange in the program folder. Halvane
// writes the calculation file and reads the flags; each child program reads
// and writes the files named here.
#pragma once

#include <string>

/// Project summary written by Halvane, read by Wessary and Mirelka.
inline constexpr const char* kCalFile = "TVK_WIN.CAL";
/// Frame model of the examined frame, written by Mirelka, read by Tornquil.
inline constexpr const char* kFrameFile = "WIN_GZT2.CAL";
/// Mirelka's model-check flags, read by Halvane after Mirelka ends.
inline constexpr const char* kChkFile = "CHK_DATA";
/// Tornquil's end flag, read by Halvane after Tornquil ends.
inline constexpr const char* kFlagFile = "CAL_FLG";
/// The push direction of the run (Mirelka), read by the results window.
inline constexpr const char* kDirectionFile = "hoko.qqq";
/// Mirelka's summary of dimensions and loads, read by Drosset.
inline constexpr const char* kShgnFile = "shgn.csv";
/// Tornquil's pile and deck-chain counts, read by the results window and Drosset.
inline constexpr const char* kPileCountFile = "pilnumber.qqq";
/// Tornquil's bearing data of every pile, read by Drosset.
inline constexpr const char* kBearingFile = "kui_siji.csv";
/// The section-force output choice of the results window, read by Drosset.
inline constexpr const char* kOutputChoiceFile = "KJGRAPH.DAT";

/// The run's date and time, written by Halvane (strftime, a line each),
/// read by Drosset and Wessary for their page headers.
inline constexpr const char* kTimeDateFile = "TIMEDATE";
inline constexpr char kRunDateFormat[] = "%y/%m/%d";
inline constexpr char kRunTimeFormat[] = "%H:%M:%S";

/// The run marks of the page sets (platform/run_mark.h): Drosset's report
/// and Wessary's check list, each written after its pages, read by the viewer.
inline constexpr const char* kReportMarkFile = "QSB_REPORT.RUN";
inline constexpr const char* kCheckListMarkFile = "CHKLIST.RUN";
/// The run marks of the sets the programs hand on (common/run_sets.h):
/// Mirelka's frame model, Tornquil's results and what the results window
/// leaves at its close, each written after its files.
inline constexpr const char* kFrameMarkFile = "FRAME.RUN";
inline constexpr const char* kResultMarkFile = "RESULT.RUN";
inline constexpr const char* kWindowMarkFile = "RSLTWIN.RUN";
/// The report modes of the results window's moment tabs, read back at its
/// next opening.
inline constexpr const char* kReportModesFile = "GLF_DATA";

/// Tornquil's step table of push direction d (0 or 1): "KEKKA<d>.DAT".
inline std::string KekkaFile(int d) { return "KEKKA" + std::to_string(d) + ".DAT"; }
/// The capacity summary of direction d: "RSLT<d>.DAT" (Tornquil writes it,
/// the results window rewrites it, Drosset reads it).
inline std::string RsltFile(int d) { return "RSLT" + std::to_string(d) + ".DAT"; }
/// Tornquil's load–displacement history of direction d: "h_sig<d>.csv".
inline std::string HsigFile(int d) { return "h_sig" + std::to_string(d) + ".csv"; }
