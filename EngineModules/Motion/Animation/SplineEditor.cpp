// The editor's life, its commands, and what the mouse picks and drags. Its drawing is in
// SplineEditorRendering.cpp.
#include "Motion/Animation/SplineEditor.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Math/FloatMath.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Text/TextConversions.h"
#include "Motion/Animation/HermiteCurve.h"
#include "Motion/Animation/SplineDefinition.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Virtual key codes of the mouse buttons, passed to IsKeyDown like any other key.
constexpr unsigned char KEY_LEFT_BUTTON = 1;
constexpr unsigned char KEY_RIGHT_BUTTON = 2;

// The screen size assumed when no application instance exists; the anchor then starts at (512,
// 320).
constexpr float DEFAULT_SCREEN_WIDTH = 1024.0f;
constexpr float DEFAULT_SCREEN_HEIGHT = 640.0f;
// The parameter bar lies along the screen's bottom edge, 20 units tall and inset 20 from each
// side: on a 1024 by 640 screen it spans x 20 to 1004 and y 620 to 640.
constexpr float BAR_MARGIN = 20.0f;
constexpr float BAR_HEIGHT = 20.0f;

// Squared pick radii: 10 units, and 100 for velocity handles with Shift held.
constexpr float POINT_PICK_DISTANCE_SQUARED = 100.0f;
constexpr float HANDLE_PICK_DISTANCE_SQUARED = 10000.0f;
// The mouse is on one of the anchor cross's arms within 10 units of its line.
constexpr float ANCHOR_ARM_REACH = 10.0f;
constexpr float SHORTEST_DRAGGED_LENGTH = 0.05f;
// Marks a drag that has no previous mouse position yet; EndDrag sets it, so the first step of the
// next drag moves nothing.
const Vector2 NO_MOUSE_POSITION{-1.0f, -1.0f};

constexpr const char* COMMAND_ERROR_CAPTION = "Spline command error";
constexpr const char* ENGINE_ERROR_CAPTION = "Engine Error";
constexpr const char* SET_ANCHOR_NEEDS_POSITION =
    "ERROR: The Spline.SetAnchorPos command requires an x,y screen position argument to which to move spline editor "
    "origin/anchor.";
constexpr const char* EDIT_NEEDS_SPLINE = "ERROR: The Spline.Edit command/event can only be used without arguments "
                                          "if a spline is currently loaded into the editor.";
constexpr const char* EDIT_WRONG_COUNT = "ERROR: The Spline.Edit command/event requires either 1 argument (the name "
                                         "of the spline to edit) or 0 (if a spline is already being edited)";
constexpr const char* SAVE_WRONG_COUNT = "ERROR: The Spline.Save command/event requires 0 arguments.";
constexpr const char* NOTHING_TO_SAVE = "ERROR: no spline is currently being edited; nothing to save!\n";
constexpr const char* SAVE_AS_WRONG_COUNT =
    "ERROR: Wrong number of arguments for Spline.SaveAs <newName> <switchToNewSplineFlag=1>";
constexpr const char* SAVE_AS_UNSAFE_NAME = "ERROR: Spline.SaveAs needs a plain name, without folders or \"..\": %s\n";
constexpr const char* SAVE_AS_TAKEN_NAME = "ERROR: Spline.SaveAs will not overwrite the spline %s; save it with "
                                           "Spline.Save, or choose another name.\n";
constexpr const char* SAVE_AS_FAILED = "ERROR: Could not save spline %s as %s\n";
constexpr const char* SAVED_AS = "Saved spline %s to %s\n";
constexpr const char* SWITCHING_TO_COPY = "Switching to new spline %s\n";
constexpr const char* STILL_EDITING = "Still editing existing spline %s\n";
constexpr const char* RELOAD_NOT_IMPLEMENTED = "ERROR: the Spline.Reload has not yet been implemented!";
constexpr const char* RENAME_NEEDS_SPLINE = "ERROR: Before you can rename a spline, you must make one active by "
                                            "calling Spline.Edit <splineName>";
constexpr const char* RENAME_WRONG_COUNT = "ERROR: The Spline.Rename command/event requires exactly 1 argument (the "
                                           "new logical name of the spline)";
constexpr const char* SET_LENGTH_WRONG_COUNT =
    "ERROR: The Spline.SetLength command/event requires exactly 1 argument (the new total length of the spline, or "
    "-1 to use the sum of the curve lengths)";
constexpr const char* SET_LENGTH_NEEDS_SPLINE = "ERROR: Before you can set a spline's total length, you must make "
                                                "one active by calling Spline.Edit <splineName>";
constexpr const char* SET_LENGTH_REFUSED = "ERROR: Cannot set a spline's total length to %g; must be a positive "
                                           "length, or a special value (-1.0 = use curve lengths)";
constexpr const char* TIMESCALE_WRONG_COUNT = "ERROR: The Spline.SetPreviewTimescale command/event requires exactly "
                                              "1 argument (the preview time scale, 0 or more)";
constexpr const char* TIMESCALE_NEEDS_SPLINE = "ERROR: Before you can set the preview time scale, you must make a "
                                               "spline active by calling Spline.Edit <splineName>";
constexpr const char* TIMESCALE_REFUSED = "ERROR: Cannot set the preview time scale to %g; it must be 0 or more";

std::vector<std::string> GetArgumentWords(NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    return words;
}

// __FILE_NAME__ and __LINE__ expand here, so every report names this helper's line, not the
// command that failed.
void ReportCommandError(const std::string& message, const char* caption = COMMAND_ERROR_CAPTION)
{
    ReportSystemMessage(message, caption, __FILE_NAME__, __LINE__);
}

// A name that stays in the edited spline's folder: no separator and no way up.
bool IsPlainSplineName(const std::string& name)
{
    // For example Loop passes, while an empty name, a/b, a\b and even a..b are refused, since any
    // two dots in a row count.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

VornInputInterface* GetInput()
{
    // May be null; each caller checks before use.
    return VornInputInterface::GetCurrentInstance();
}

// One candidate of the hover pass: true, with best taken, when it is strictly nearer than best.
bool IsNearer(float distanceSquared, float& best)
{
    // Equal distances do not count, so among candidates at the same distance the one offered first
    // keeps the pick; a NaN distance never wins either.
    if (!(distanceSquared < best)) {
        return false;
    }
    best = distanceSquared;
    return true;
}

float SnapCoordinate(float value, float gridSize)
{
    // Rounds to the nearest multiple of gridSize, halves going up: with grid 5, 13 gives 15, 12.4
    // gives 10, 12.5 gives 15 and -12.5 gives -10.
    return std::floor(value * (1.0f / gridSize) + 0.5f) * gridSize;
}

} // namespace

// Maps x linearly from a..b onto outA..outB, holding it at the nearer output outside the range; a
// may exceed b. With the bar's x from 20 to 1004 and outputs 0 to 8, x 512 gives 8 * 492 / 984 = 4
// and x 10 gives 0. Equal a and b give the outputs' midpoint.
float RangeMapClamped(float a, float b, float x, float outA, float outB)
{
    if (a == b) {
        return (outA + outB) * 0.5f;
    }
    const float low = Min(a, b);
    const float high = Max(a, b);
    if (x < low) {
        return b > a ? outA : outB;
    }
    if (x > high) {
        return b > a ? outB : outA;
    }
    return outA + (outB - outA) * ((x - a) / (b - a));
}

// Each entry is registered in the constructor and unregistered by name in the destructor, so a new
// command added here needs no change to either.
const SplineEditor::Command SplineEditor::COMMANDS[] = {
    {"Spline.SetAnchorPos",
     "Spline.SetAnchorPos <anchorScreenX>,<anchorScreenY> - move the spline editor origin/anchor to screen "
     "coordinates",
     &SplineEditor::Command_SetAnchorPos},
    {"Spline.Edit", "Spline.Edit <splineName> - view/edit the named spline in the spline editor",
     &SplineEditor::Command_Edit},
    {"Spline.Save", "Spline.Save - save current spline to disk (preserving spline name & filename)",
     &SplineEditor::Command_Save},
    {"Spline.SaveAs",
     "Spline.SaveAs <newName> [0|1]- save current spline to disk with a different name.  Second argument (default "
     "1) switches immediately to this new spline for further editing.",
     &SplineEditor::Command_SaveAs},
    {"Spline.Reload", "Spline.Reload - discard changes to current spline and reload from disk",
     &SplineEditor::Command_Reload},
    {"Spline.Rename",
     "Spline.Rename <newSplineName> - change the logical/internal name (not filename!) of the current spline",
     &SplineEditor::Command_Rename},
    {"Spline.SetLength",
     "Spline.SetLength <totalLength> - set the current spline's total parametric length (-1 = use the sum of the "
     "curve lengths)",
     &SplineEditor::Command_SetLength},
    {"Spline.SetPreviewTimescale",
     "Spline.SetPreviewTimescale <splinePreviewTimescale> - Multiply time by this value when showing moving dots",
     &SplineEditor::Command_SetPreviewTimescale},
};

// The anchor, origin of the sections' local coordinates, starts at the screen's centre.
SplineEditor::SplineEditor() : m_anchorPos(GetVirtualScreenSize() * 0.5f)
{
    for (const Command& command : COMMANDS) {
        RegisterEvent(command.name, this, command.handler, command.help, true);
    }
}

// By name, so that the commands go even once the event system has begun to shut down (when destroyed
// recipients no longer leave its registries).
SplineEditor::~SplineEditor()
{
    if (VornEventSystem* eventSystem = VornEventSystem::GetInstanceIfAlive()) {
        for (const Command& command : COMMANDS) {
            eventSystem->UnregisterEvent(command.name, this);
        }
    }
}

Vector2 SplineEditor::GetVirtualScreenSize()
{
    // Asked anew on each call, so the bar and the default anchor follow the current virtual screen
    // size.
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    if (!application) {
        return Vector2(DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT);
    }
    const IntVector2 size = application->GetVirtualScreenSize();
    return Vector2(static_cast<float>(size.x), static_cast<float>(size.y));
}

AABB2 SplineEditor::GetParameterBar()
{
    const Vector2 screen = GetVirtualScreenSize();
    return AABB2(BAR_MARGIN, screen.y - BAR_HEIGHT, screen.x - BAR_MARGIN, screen.y);
}

float SplineEditor::GetSquaredDistance(const Vector2& a, const Vector2& b)
{
    // Squared so it compares directly with the squared pick radii, with no square root.
    const Vector2 difference = a - b;
    return difference.x * difference.x + difference.y * difference.y;
}

Vector2 SplineEditor::GetMousePosition()
{
    VornInputInterface* input = GetInput();
    if (!input || !VornApplicationInterface::GetCurrentInstance()) {
        // Without input or an application the mouse reads as the origin, a real screen position
        // that can still pick what lies there.
        return Vector2::ZERO;
    }
    int x = 0;
    int y = 0;
    input->GetMouseVirtualScreenPosition(&x, &y);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

bool SplineEditor::IsKeyDown(unsigned char virtualKeyCode)
{
    VornInputInterface* input = GetInput();
    return input && input->IsKeyDown(virtualKeyCode);
}

// A spline whose total is not positive has no span on the bar: every point sits at its left end.
Vector2 SplineEditor::GetBarPoint(float naturalParameter, float total)
{
    const float fraction = total > 0.0f ? naturalParameter / total : 0.0f;
    // The fraction runs along the bar's width, with the point on its middle line; PickOnBar
    // compares these points with the raw screen mouse.
    return GetParameterBar().GetPointAtFractions(Vector2(fraction, 0.5f));
}

void SplineEditor::EndFrame()
{
    // A hidden editor neither picks, drags nor draws.
    if (!m_isVisible) {
        return;
    }
    // The drag state is updated first so that a press this frame starts a drag on what the last
    // hover pass picked; while dragging, the hover pass is skipped, which keeps the picks fixed
    // for the whole drag.
    UpdateDragState();
    if (m_isDragging) {
        UpdateDrag();
    } else {
        UpdateHover();
    }
    Render();
}

// ---- Commands ----

void SplineEditor::Command_SetAnchorPos(NamedProperties& args)
{
    std::string text;
    // The whole argument text is read, not the word list, so 300,200 reaches ParseVector2 as one
    // string.
    args.Get("args", text);
    if (TrimWhitespace(text).empty()) {
        ReportCommandError(SET_ANCHOR_NEEDS_POSITION);
        return;
    }
    m_anchorPos = ParseVector2(text);
}

void SplineEditor::Command_Edit(NamedProperties& args)
{
    const std::vector<std::string> words = GetArgumentWords(args);
    if (words.size() == 1) {
        // A name no spline has (a typo, most often) keeps the spline being edited; the lookup says why.
        if (SplineDefinition2D* spline = SplineDefinition2D::FindSplineDefinitionByName(words[0])) {
            SetEditedSpline(spline);
        }
    } else if (!words.empty()) {
        ReportCommandError(EDIT_WRONG_COUNT);
    } else if (m_editedSpline) {
        SetEditedSpline(nullptr);
    } else {
        ReportCommandError(EDIT_NEEDS_SPLINE);
    }
}

void SplineEditor::Command_Save(NamedProperties& args)
{
    if (!GetArgumentWords(args).empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", SAVE_WRONG_COUNT);
    } else if (!m_editedSpline) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", NOTHING_TO_SAVE);
    } else {
        // Save reports its own failures, so its result is not needed here.
        m_editedSpline->Save();
    }
}

void SplineEditor::Command_SaveAs(NamedProperties& args)
{
    const std::vector<std::string> words = GetArgumentWords(args);
    if (words.size() != 1 && words.size() != 2) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", SAVE_AS_WRONG_COUNT);
        return;
    }
    if (!m_editedSpline) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", NOTHING_TO_SAVE);
        return;
    }
    // The second word is optional; without it the editor switches to the copy.
    SaveCopyAs(words[0], words.size() < 2 || ParseBool(words[1]));
}

// The name comes from a console word, so it must not lead out of the edited spline's folder, nor over a
// spline that is there already. The copy is registered only once its file is written; otherwise it goes.
void SplineEditor::SaveCopyAs(const std::string& newName, bool switchToCopy)
{
    if (!IsPlainSplineName(newName)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, SAVE_AS_UNSAFE_NAME, newName.c_str());
        return;
    }
    // The copy is built before the checks because its file path, the source's folder with the new
    // file name, is what DoesPathExist tests.
    auto copy = std::make_unique<SplineDefinition2D>(*m_editedSpline, newName);
    // FindResource catches a loaded spline of that name, DoesPathExist a file on disk that was
    // never loaded. Returning here deletes the copy.
    if (SplineDefinition2D::FindResource(newName) || DoesPathExist(copy->GetFilePath())) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, SAVE_AS_TAKEN_NAME, newName.c_str());
        return;
    }
    // The source's name is copied now because SetEditedSpline below changes which spline
    // m_editedSpline points at.
    const std::string sourceName = m_editedSpline->GetName();
    if (!copy->Save()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, SAVE_AS_FAILED, sourceName.c_str(), newName.c_str());
        return;
    }
    // An invalid copy, or one whose registration fails, is deleted here; the editor then stays on
    // the source even if switching was asked for.
    SplineDefinition2D* saved =
        copy->IsValid() ? SplineDefinition2D::RegisterSplineDefinition(std::move(copy)) : nullptr;
    ConsolePrintfColored(ConsoleColors::PROGRESS, SAVED_AS, sourceName.c_str(), newName.c_str());
    if (switchToCopy && saved) {
        SetEditedSpline(saved);
        ConsolePrintfColored(ConsoleColors::PROGRESS, SWITCHING_TO_COPY, newName.c_str());
    } else {
        ConsolePrintfColored(ConsoleColors::PROGRESS, STILL_EDITING, sourceName.c_str());
    }
}

void SplineEditor::Command_Reload(NamedProperties& /*args*/)
{
    // The command always reports an error and does not call the spline's Reload.
    ReportCommandError(RELOAD_NOT_IMPLEMENTED, ENGINE_ERROR_CAPTION);
}

void SplineEditor::Command_Rename(NamedProperties& args)
{
    const std::vector<std::string> words = GetArgumentWords(args);
    if (words.size() != 1) {
        ReportCommandError(RENAME_WRONG_COUNT);
    } else if (!m_editedSpline) {
        ReportCommandError(RENAME_NEEDS_SPLINE);
    } else {
        // Only the name changes: the file path stays, so a later Save writes the new name into the
        // old file.
        m_editedSpline->SetName(words[0]);
    }
}

bool SplineEditor::ReadNumberForEditedSpline(NamedProperties& args, const char* wrongCountMessage,
                                             const char* noSplineMessage, float& value) const
{
    const std::vector<std::string> words = GetArgumentWords(args);
    // The word count is checked before the spline, so a wrong count is reported even when nothing
    // is being edited.
    if (words.size() != 1) {
        ReportCommandError(wrongCountMessage);
        return false;
    }
    if (!m_editedSpline) {
        ReportCommandError(noSplineMessage);
        return false;
    }
    // atof gives 0 for text that is not a number, so abc reaches the callers as 0: SetLength
    // refuses it, SetPreviewTimescale accepts it.
    value = static_cast<float>(std::atof(words[0].c_str()));
    return true;
}

// 0 is refused: a total of 0 would squeeze the whole spline into its start.
void SplineEditor::Command_SetLength(NamedProperties& args)
{
    float length = 0.0f;
    if (!ReadNumberForEditedSpline(args, SET_LENGTH_WRONG_COUNT, SET_LENGTH_NEEDS_SPLINE, length)) {
        return;
    }
    // -1 exactly is the one non-positive value taken, meaning the sum of the section lengths; -2
    // or 0 is refused.
    if (length == -1.0f || length > 0.0f) {
        m_editedSpline->SetTotalParametricLength(length);
    } else {
        ReportCommandError(Stringf(SET_LENGTH_REFUSED, length));
    }
}

void SplineEditor::Command_SetPreviewTimescale(NamedProperties& args)
{
    float timeScale = 0.0f;
    if (!ReadNumberForEditedSpline(args, TIMESCALE_WRONG_COUNT, TIMESCALE_NEEDS_SPLINE, timeScale)) {
        return;
    }
    // 0 is taken and stops the preview dots; only negative values are refused.
    if (timeScale >= 0.0f) {
        m_previewTimeScale = timeScale;
    } else {
        ReportCommandError(Stringf(TIMESCALE_REFUSED, timeScale));
    }
}

void SplineEditor::SetEditedSpline(SplineDefinition2D* spline)
{
    // Picks are section indexes into the previous spline, so they and any drag are cleared
    // whenever the spline changes, null included.
    m_editedSpline = spline;
    ClearPicks();
    EndDrag();
}

// ---- Starting and ending drags ----

// A drag starts when the left button goes down over something that can be dragged, and lasts while it is
// held.
void SplineEditor::UpdateDragState()
{
    const bool isLeftButtonDown = IsKeyDown(KEY_LEFT_BUTTON);
    if (m_isDragging && !isLeftButtonDown) {
        EndDrag();
    } else if (!m_isDragging && isLeftButtonDown && !m_wasLeftButtonDown && HasDraggablePick()) {
        m_isDragging = true;
    }
    m_wasLeftButtonDown = isLeftButtonDown;
}

bool SplineEditor::HasDraggablePick() const
{
    // The bar's hover parameter and the hovered section cannot be dragged by themselves; bar picks
    // of a section's start or end can, through the index they set.
    return m_isAnchorPicked || m_pickedStartPosIndex != -1 || m_pickedEndPosIndex != -1 ||
           m_pickedStartVelocityIndex != -1 || m_pickedEndVelocityIndex != -1;
}

void SplineEditor::EndDrag()
{
    m_isDragging = false;
    m_lastMousePos = NO_MOUSE_POSITION;
}

// ---- The hover pass ----

void SplineEditor::ClearPicks()
{
    // -1 marks each pick as empty; m_hoverParameter uses -1 too, which IsAnythingPicked tests
    // exactly.
    m_hoverParameter = -1.0f;
    m_isAnchorPicked = false;
    m_isBarPicked = false;
    m_hoveredCurveIndex = -1;
    m_pickedStartPosIndex = -1;
    m_pickedEndPosIndex = -1;
    m_pickedStartVelocityIndex = -1;
    m_pickedEndVelocityIndex = -1;
}

bool SplineEditor::IsAnythingPicked() const
{
    return HasDraggablePick() || m_hoverParameter != -1.0f;
}

// Candidates are offered in a fixed order; one replaces the pick so far only when it is strictly nearer
// than the best distance, which starts at the pick radius.
void SplineEditor::UpdateHover()
{
    // Picks are rebuilt from nothing on each frame that no drag is running.
    ClearPicks();
    m_isDragging = false;
    if (!m_editedSpline) {
        return;
    }
    const Vector2 mouse = GetMousePosition();
    const Vector2 local = mouse - m_anchorPos;
    // Shift limits the pass to velocity handles, with the larger radius; otherwise bar points and
    // section ends share one best distance, so a nearer point in the plane replaces a bar pick.
    // Bar candidates use the screen mouse, the others the anchor-relative one.
    if (IsKeyDown(KEY_SHIFT)) {
        float best = HANDLE_PICK_DISTANCE_SQUARED;
        PickVelocityHandles(local, best);
    } else {
        float best = POINT_PICK_DISTANCE_SQUARED;
        PickOnBar(mouse, GetNaturalTotalLength(m_editedSpline->GetCurves()), best);
        PickPoints(local, best);
        PickCurvePoint(local);
    }
    // The anchor is tried last in either mode, and only when nothing else was picked.
    PickAnchor(mouse);
}

void SplineEditor::PickVelocityHandles(const Vector2& local, float& best)
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    const int count = static_cast<int>(curves.size());
    for (int index = 0; index < count; ++index) {
        // A handle sits at its section end plus the velocity scaled by HANDLE_SCALE, in
        // anchor-relative coordinates. End handles are offered before start handles, so where a
        // joint's two handles coincide, the earlier section's end handle wins the tie.
        const Vector2 handle = curves[index].endPos + curves[index].endVelocity * HANDLE_SCALE;
        if (IsNearer(GetSquaredDistance(handle, local), best)) {
            ClearPicks();
            m_pickedEndVelocityIndex = index;
        }
    }
    for (int index = 0; index < count; ++index) {
        const Vector2 handle = curves[index].startPos + curves[index].startVelocity * HANDLE_SCALE;
        if (IsNearer(GetSquaredDistance(handle, local), best)) {
            ClearPicks();
            m_pickedStartVelocityIndex = index;
        }
    }
}

// Section ends, then section starts, on the bar; failing both, the bar's middle line by height alone.
void SplineEditor::PickOnBar(const Vector2& mouse, float total, float& best)
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    const int count = static_cast<int>(curves.size());
    for (int index = 0; index < count; ++index) {
        // Section i ends on the bar at the natural length of sections 0 to i and starts at that of
        // sections 0 to i - 1: with lengths 2 and 3, section 0's end and section 1's start both
        // sit at 2/5 of the bar, and the end wins the tie.
        const Vector2 end = GetBarPoint(GetNaturalLengthOfFirstCurves(index + 1, curves), total);
        if (IsNearer(GetSquaredDistance(end, mouse), best)) {
            ClearPicks();
            m_pickedEndPosIndex = index;
            m_isBarPicked = true;
        }
    }
    for (int index = 0; index < count; ++index) {
        const Vector2 start = GetBarPoint(GetNaturalLengthOfFirstCurves(index, curves), total);
        if (IsNearer(GetSquaredDistance(start, mouse), best)) {
            ClearPicks();
            m_pickedStartPosIndex = index;
            m_isBarPicked = true;
        }
    }
    const AABB2 bar = GetParameterBar();
    const float barCentreY = bar.GetPointAtFractions(Vector2(0.0f, 0.5f)).y;
    // The bar's middle line counts only when no section point was picked, and by vertical distance
    // alone, so anywhere along its width within 10 units hovers; the mouse x then maps to a
    // natural parameter from 0 to the total.
    if (!IsAnythingPicked() && IsNearer((barCentreY - mouse.y) * (barCentreY - mouse.y), best)) {
        m_hoverParameter = RangeMapClamped(bar.minX, bar.maxX, mouse.x, 0.0f, total);
        m_isBarPicked = true;
    }
}

void SplineEditor::PickPoints(const Vector2& local, float& best)
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    const int count = static_cast<int>(curves.size());
    // Ends before starts again, so at a joint whose points coincide the earlier section's end is
    // picked.
    for (int index = 0; index < count; ++index) {
        if (IsNearer(GetSquaredDistance(curves[index].endPos, local), best)) {
            ClearPicks();
            m_pickedEndPosIndex = index;
        }
    }
    for (int index = 0; index < count; ++index) {
        if (IsNearer(GetSquaredDistance(curves[index].startPos, local), best)) {
            ClearPicks();
            m_pickedStartPosIndex = index;
        }
    }
}

// The nearest point of the curve, within 10 units. A spline without sections has no curve to be near.
void SplineEditor::PickCurvePoint(const Vector2& local)
{
    const HermiteCurves& curves = m_editedSpline->GetCurves();
    // This candidate does not share the best distance; it applies only when no point or bar pick
    // exists, within the fixed 10-unit radius, boundary included.
    if (IsAnythingPicked() || curves.empty()) {
        return;
    }
    const float parameter = FindNearestNaturalParameter(curves, local);
    if (GetSquaredDistance(GetPositionAtNaturalParameter(curves, parameter), local) <= POINT_PICK_DISTANCE_SQUARED) {
        m_hoverParameter = parameter;
        CurveLocation location;
        FindCurveAtNaturalParameter(curves, parameter, location);
        m_hoveredCurveIndex = location.curveIndex;
    }
}

void SplineEditor::PickAnchor(const Vector2& mouse)
{
    if (IsAnythingPicked()) {
        return;
    }
    // The cross is two bars through the anchor: the mouse must be within ANCHOR_ARM_REACH of one
    // arm's line and within ANCHOR_ARM_LENGTH along it.
    const Vector2 offset = m_anchorPos - mouse;
    const float across = std::fabs(offset.x);
    const float down = std::fabs(offset.y);
    m_isAnchorPicked = (across < ANCHOR_ARM_REACH && down < ANCHOR_ARM_LENGTH) ||
                       (across < ANCHOR_ARM_LENGTH && down < ANCHOR_ARM_REACH);
}

// ---- The drag step ----

void SplineEditor::UpdateDrag()
{
    if (!m_editedSpline || !GetInput()) {
        return;
    }
    Vector2 mouse = GetMousePosition();
    // Bar drags use the absolute mouse x each frame; drags in the plane below use the movement
    // since the last frame.
    if (m_isBarPicked) {
        DragOnBar(mouse.x);
        return;
    }
    // Snapping the mouse around the anchor before taking the delta keeps each delta a multiple of
    // the grid.
    if (m_snapToGrid) {
        mouse = SnapToGridAroundAnchor(mouse);
    }
    // The first step of a drag only records the mouse, giving a zero delta.
    if (m_lastMousePos == NO_MOUSE_POSITION) {
        m_lastMousePos = mouse;
    }
    const Vector2 delta = mouse - m_lastMousePos;
    m_lastMousePos = mouse;
    // Holding the right button turns off keepJoined, which lets a point or handle leave its
    // neighbour at a joint, and moves the anchor alone.
    ApplyDrag(delta, !IsKeyDown(KEY_RIGHT_BUTTON));
}

// Moving a section's end along the bar sets its length; moving a section's start sets the length of the
// section before it. No length gets shorter than 0.05.
void SplineEditor::DragOnBar(float mouseX)
{
    HermiteCurves& curves = m_editedSpline->GetCurves();
    const AABB2 bar = GetParameterBar();
    // The value is clamped to the current total, which itself changes as lengths change from frame
    // to frame.
    const float value = RangeMapClamped(bar.minX, bar.maxX, mouseX, 0.0f, GetNaturalTotalLength(curves));
    int resized = -1;
    if (m_pickedEndPosIndex != -1) {
        resized = m_pickedEndPosIndex;
    } else if (m_pickedStartPosIndex >= 1) {
        resized = m_pickedStartPosIndex - 1;
    }
    if (resized == -1) {
        return;
    }
    const float start = GetNaturalLengthOfFirstCurves(resized, curves);
    // Example: with lengths 2 and 3, dragging section 1's start to value 4 gives section 0 a
    // length of 4, while dragging section 1's end to value 1 gives it max(1, 2.05) - 2 = 0.05, the
    // least allowed.
    curves[resized].parametricLength = Max(value, start + SHORTEST_DRAGGED_LENGTH) - start;
}

void SplineEditor::ApplyDrag(const Vector2& delta, bool keepJoined)
{
    HermiteCurves& curves = m_editedSpline->GetCurves();
    // Snapping applies to the moved point or velocity itself, on top of the mouse snap in
    // UpdateDrag.
    auto snap = [this](const Vector2& value) { return m_snapToGrid ? SnapToGrid(value) : value; };
    if (m_isAnchorPicked) {
        m_anchorPos = m_anchorPos + delta;
        if (!keepJoined) {
            // The right button moves the origin alone: the sections stay where they are on the screen.
            for (HermiteCurve& curve : curves) {
                curve.startPos = curve.startPos - delta;
                curve.endPos = curve.endPos - delta;
            }
        }
        return;
    }
    if (const int i = m_pickedStartPosIndex; i != -1) {
        // With keepJoined, the previous section's end follows this start, so the joint stays
        // closed.
        curves[i].startPos = snap(curves[i].startPos + delta);
        if (keepJoined && i >= 1) {
            curves[i - 1].endPos = curves[i].startPos;
        }
    }
    if (const int i = m_pickedEndPosIndex; i != -1) {
        SetCurveEndPosition(i, curves, snap(curves[i].endPos + delta), keepJoined);
    }
    if (const int i = m_pickedStartVelocityIndex; i != -1) {
        // Dividing by HANDLE_SCALE makes the handle, drawn at velocity times HANDLE_SCALE, follow
        // the mouse one for one.
        curves[i].startVelocity = snap(curves[i].startVelocity + delta / HANDLE_SCALE);
        if (keepJoined && i >= 1) {
            curves[i - 1].endVelocity = curves[i].startVelocity;
        }
    }
    if (const int i = m_pickedEndVelocityIndex; i != -1) {
        SetCurveEndVelocity(i, curves, snap(curves[i].endVelocity + delta / HANDLE_SCALE), keepJoined);
    }
}

Vector2 SplineEditor::SnapToGrid(const Vector2& value) const
{
    return Vector2(SnapCoordinate(value.x, m_gridSize), SnapCoordinate(value.y, m_gridSize));
}

Vector2 SplineEditor::SnapToGridAroundAnchor(const Vector2& position) const
{
    // The grid is laid out from the anchor: with the anchor at (512, 320) and grid 10, a mouse at
    // (517.4, 333) becomes local (5.4, 13), snaps to (10, 10) and returns as (522, 330).
    return SnapToGrid(position - m_anchorPos) + m_anchorPos;
}
