#pragma once
// The scripted engine: a library with the engine's file name and entry points whose
// answers a test chooses, and which records what it was called with. The system loads
// it from a native folder exactly as it loads the real engine; a test dlopens the same
// file (the loader hands back the one loaded copy) and steers it through the control
// entries below.
//
// Two builds, each in its own folder under <build>/engines/:
//   scripted/             both entry points
//   scripted_no_rotation/ the recognition entry only, for a library lacking the
//                         rotation entry
// and a model folder for each, <build>/models/scripted and
// <build>/models/scripted_no_rotation (CMake: TORVI_SCRIPTED_MODEL_DIR,
// TORVI_SCRIPTED_NO_ROTATION_MODEL_DIR): the default settings and character list,
// with the native folder naming that build.
//
// State is process-wide and guarded by a lock; the texts a control entry returns stay
// valid until the next engine or control call.

#include <string_view>

namespace torvi::scripted {

// Names of the control entries, for dlsym.
inline constexpr const char* kSetScriptEntry = "torvi_scripted_set_script";
inline constexpr const char* kSetAnswersEntry = "torvi_scripted_set_answers";
inline constexpr const char* kCallCountEntry = "torvi_scripted_call_count";
inline constexpr const char* kArgumentEntry = "torvi_scripted_argument";
inline constexpr const char* kUnscrambledNameEntry = "torvi_scripted_unscrambled_name";
inline constexpr const char* kResetEntry = "torvi_scripted_reset";

extern "C" {
// Chooses the canned answers by script name (see the table below); returns 1, or 0
// for an unknown name, which leaves the script unchanged.
using SetScriptFn = int (*)(const char* script);
// Sets the two answers to these texts; a null text makes that entry return null.
using SetAnswersFn = void (*)(const char* recognition, const char* rotation);
// Calls of one entry (recognition or rotation, by the contract's entry name) since
// the last reset.
using CallCountFn = int (*)(const char* entry);
// Argument 0, 1 or 2 of that entry's last call, or null when it was not called.
using ArgumentFn = const char* (*)(const char* entry, int index);
// That entry's last third argument with the scramble undone: the file name the
// caller meant, or null when it was not called.
using UnscrambledNameFn = const char* (*)(const char* entry);
// Back to the "normal" script with no calls recorded.
using ResetFn = void (*)();
}

// Script names and what the entries answer under them.
//   "normal"            recognition kNormalAnswer, rotation kRotationAnswer
//   "twelve"            twelve regions in three lines, listed last first
//   "nested"            a region with sub-regions and leaves, one without a group,
//                       one whose group has no sub-regions
//   "empty"             recognition ""
//   "array"             recognition "[]"
//   "malformed"         recognition kMalformedAnswer (not JSON)
//   "null"              recognition returns null
//   "rotation-failure"  rotation returns null, recognition kNormalAnswer
// Every script but "rotation-failure" answers the rotation entry with kRotationAnswer.

// One line, "Hello world", box (10, 20, 132, 30), two words with their characters.
inline constexpr std::string_view kNormalAnswer =
    R"json({"status":"ok","message":"","count":1,"elapsed":0.01,"regions":[{"points":"[[10,20],)json"
    R"json([142,20],[142,50],[10,50]]","score":0.96,"text":"SGVsbG8gd29ybGQ=",)json"
    R"json("group":{"kind":"line","label":"","value":2,"lines":[{"points":"[[10,20],[70,20],[70,)json"
    R"json(50],[10,50]]","score":0.96,"text":"SGVsbG8=","words":[{"points":"[[10,20],[20,20],[20,)json"
    R"json(50],[10,50]]","score":0.9,"text":"SA=="},{"points":"[[22,20],[32,20],[32,50],[22,50]]",)json"
    R"json("score":0.9,"text":"ZQ=="},{"points":"[[34,20],[44,20],[44,50],[34,50]]","score":0.9,)json"
    R"json("text":"bA=="},{"points":"[[46,20],[56,20],[56,50],[46,50]]","score":0.9,"text":"bA=="},)json"
    R"json({"points":"[[58,20],[68,20],[68,50],[58,50]]","score":0.9,"text":"bw=="}]},)json"
    R"json({"points":"[[82,20],[142,20],[142,50],[82,50]]","score":0.96,"text":"d29ybGQ=",)json"
    R"json("words":[{"points":"[[82,20],[92,20],[92,50],[82,50]]","score":0.9,"text":"dw=="},)json"
    R"json({"points":"[[94,20],[104,20],[104,50],[94,50]]","score":0.9,"text":"bw=="},)json"
    R"json({"points":"[[106,20],[116,20],[116,50],[106,50]]","score":0.9,"text":"cg=="},)json"
    R"json({"points":"[[118,20],[128,20],[128,50],[118,50]]","score":0.9,"text":"bA=="},)json"
    R"json({"points":"[[130,20],[140,20],[140,50],[130,50]]","score":0.9,"text":"ZA=="}]}]}}]})json";

// Twelve regions "L<line>W<column>", lines at y 10, 50 and 90, columns at x 10, 110,
// 210 and 310, each 90 x 30, listed from the last line's last column backwards.
inline constexpr std::string_view kTwelveAnswer =
    R"json({"status":"ok","message":"","count":12,"elapsed":0.01,"regions":[{"points":"[[310,90],)json"
    R"json([400,90],[400,120],[310,120]]","score":0.9,"text":"TDNXNA=="},{"points":"[[210,90],[300,)json"
    R"json(90],[300,120],[210,120]]","score":0.9,"text":"TDNXMw=="},{"points":"[[110,90],[200,90],)json"
    R"json([200,120],[110,120]]","score":0.9,"text":"TDNXMg=="},{"points":"[[10,90],[100,90],[100,)json"
    R"json(120],[10,120]]","score":0.9,"text":"TDNXMQ=="},{"points":"[[310,50],[400,50],[400,80],)json"
    R"json([310,80]]","score":0.9,"text":"TDJXNA=="},{"points":"[[210,50],[300,50],[300,80],[210,)json"
    R"json(80]]","score":0.9,"text":"TDJXMw=="},{"points":"[[110,50],[200,50],[200,80],[110,80]]",)json"
    R"json("score":0.9,"text":"TDJXMg=="},{"points":"[[10,50],[100,50],[100,80],[10,80]]",)json"
    R"json("score":0.9,"text":"TDJXMQ=="},{"points":"[[310,10],[400,10],[400,40],[310,40]]",)json"
    R"json("score":0.9,"text":"TDFXNA=="},{"points":"[[210,10],[300,10],[300,40],[210,40]]",)json"
    R"json("score":0.9,"text":"TDFXMw=="},{"points":"[[110,10],[200,10],[200,40],[110,40]]",)json"
    R"json("score":0.9,"text":"TDFXMg=="},{"points":"[[10,10],[100,10],[100,40],[10,40]]",)json"
    R"json("score":0.9,"text":"TDFXMQ=="}]})json";

// "Top line" with a group of two sub-regions and their characters; "No group" with
// no group; "Empty group" whose group has an empty sub-region list.
inline constexpr std::string_view kNestedAnswer =
    R"json({"status":"ok","message":"","count":3,"elapsed":0.01,"regions":[{"points":"[[10,10],)json"
    R"json([106,10],[106,40],[10,40]]","score":0.95,"text":"VG9wIGxpbmU=","group":{"kind":"line",)json"
    R"json("label":"","value":2,"lines":[{"points":"[[10,10],[46,10],[46,40],[10,40]]",)json"
    R"json("score":0.95,"text":"VG9w","words":[{"points":"[[10,10],[20,10],[20,40],[10,40]]",)json"
    R"json("score":0.9,"text":"VA=="},{"points":"[[22,10],[32,10],[32,40],[22,40]]","score":0.9,)json"
    R"json("text":"bw=="},{"points":"[[34,10],[44,10],[44,40],[34,40]]","score":0.9,)json"
    R"json("text":"cA=="}]},{"points":"[[58,10],[106,10],[106,40],[58,40]]","score":0.95,)json"
    R"json("text":"bGluZQ==","words":[{"points":"[[58,10],[68,10],[68,40],[58,40]]","score":0.9,)json"
    R"json("text":"bA=="},{"points":"[[70,10],[80,10],[80,40],[70,40]]","score":0.9,"text":"aQ=="},)json"
    R"json({"points":"[[82,10],[92,10],[92,40],[82,40]]","score":0.9,"text":"bg=="},)json"
    R"json({"points":"[[94,10],[104,10],[104,40],[94,40]]","score":0.9,"text":"ZQ=="}]}]}},)json"
    R"json({"points":"[[10,50],[106,50],[106,80],[10,80]]","score":0.85,"text":"Tm8gZ3JvdXA="},)json"
    R"json({"points":"[[10,90],[106,90],[106,120],[10,120]]","score":0.75,)json"
    R"json("text":"RW1wdHkgZ3JvdXA=","group":{"kind":"line","label":"","value":0,"lines":[]}}]})json";

inline constexpr std::string_view kMalformedAnswer = R"json({"regions":[{"points":)json";

// Direction "180" with confidence "0.93".
inline constexpr std::string_view kRotationAnswer = R"json({"status":"ok","direction":"180","confidence":"0.93"})json";

}  // namespace torvi::scripted
