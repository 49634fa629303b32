/*
 * Turns the main window's launch state into files on disk and a LaunchRequest or ShortcutRequest,
 * and turns stored files back into a window state. RequireGame guards every path that writes or
 * launches. Run now writes only the active page's renderer file under the "temp" prefix. Run and
 * save stores kgcfg and all renderer files twice, then reads the stored renderer back into the
 * request. RequestFromState copies the state's fields, and each prepare function adjusts the
 * renderer fields afterwards. RunNow and RunAndSave hand the prepared request to LaunchGame, or
 * return an empty outcome when preparation refused.
 */
#include "launch/LaunchSequences.h"

#include "app/FileIO.h"
#include "app/MessageService.h"
#include "emucfg/EmulatorOptions.h"
#include "renderer/RendererFiles.h"
#include "renderer/RendererTypes.h"

namespace {

constexpr const char* kTempConfigName = "temp";

// An out-of-range page, such as -1 or kRendererCount, becomes 0, so type names, file paths and
// request indexes always get a valid renderer index.
int ClampPage(int page) {
    return page >= 0 && page < kRendererCount ? page : 0;
}

// A selected game whose name can be joined into file names; otherwise the message and false.
bool RequireGame(const LaunchWindowState& state) {
    // An empty set name means no row is selected; nothing is written or launched.
    if (state.setName.empty()) {
        ShowMessage("No Game Selected", std::string(), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // The set name becomes part of kgcfg and renderer file names, so a name IsSafeFileName rejects
    // is stopped here, before any file is touched.
    if (!IsSafeFileName(state.setName)) {
        ShowMessage(InvalidSetNameMessage(state.setName), std::string(), MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    return true;
}

} // namespace

std::string StoreGameConfigFiles(const std::string& programDir, const std::string& name,
                                 const LaunchWindowState& state) {
    // The state's own renderer is replaced by the active page's type name, so kgcfg records the
    // page in front.
    GameConfig config = state.config;
    config.renderer = std::string(RendererTypeName(ClampPage(state.activePage)));
    // Stays empty while every file is written; later failures are skipped by the empty() test, so
    // only the first failing path is kept.
    std::string notWritten;
    if (!ProcessGameConfig(programDir, name, GameConfigMode::Save, config))
        notWritten = "kgcfg/" + name + ".cfg";
    // Every file is tried, as the save button does; the first failure is named.
    EnsureRendererDirectory(RendererFilePath(programDir, ""));
    // The files are written from a copy of the pages, leaving the const state as it is.
    RendererSettingsSet pages = state.pages;
    // For example, if kgcfg saves but renderer files 1 and 3 fail, all four are still tried and
    // RendererRelativePath(name, 1) is returned.
    for (int i = 0; i < kRendererCount; ++i)
        if (ProcessRendererConfigFile(programDir, name, i, ConfigFileMode::Save, pages) !=
                ConfigFileResult::Saved &&
            notWritten.empty())
            notWritten = RendererRelativePath(name, i);
    return notWritten;
}

bool StoreGameConfig(const std::string& programDir, const std::string& name, const LaunchWindowState& state) {
    // Success means the list of unwritten files came back empty.
    return StoreGameConfigFiles(programDir, name, state).empty();
}

std::string NotWrittenMessage(const std::string& file) {
    return file + " could not be written: the game was not started";
}

LaunchRequest RequestFromState(const LaunchWindowState& state, bool runNow) {
    LaunchRequest r;
    r.gameNumber = ParseGameNumber(state.gameNumberText);
    r.setName = state.setName;
    // Run now points the emulator at the "temp" files PrepareRunNow writes; otherwise it points at
    // the game's own files.
    r.rendererPrefix = runNow ? kTempConfigName : state.setName;
    r.rendererIndex = ClampPage(state.activePage);
    r.gameSpecific = state.config.specific;
    r.useController = state.config.useController;
    // Taken from the shown SoftGPU page; PrepareRunAndSave replaces it with what the stored files
    // say.
    r.softGpuUsesCfgFile = state.pages.softGpu.cfgFile;
    r.netServer = state.netServer;
    r.netConnect = state.netConnect;
    r.connectAddress = state.connectAddress;
    return r;
}

std::optional<LaunchRequest> PrepareRunNow(const std::string& programDir, const LaunchWindowState& state) {
    if (!RequireGame(state))
        return std::nullopt;
    // The page is clamped once, so the temp file written and the request's rendererIndex name the
    // same renderer.
    const int page = ClampPage(state.activePage);
    EnsureRendererDirectory(RendererFilePath(programDir, ""));
    RendererSettingsSet pages = state.pages;
    // The emulator would read an old or missing file: no launch without it.
    if (ProcessRendererConfigFile(programDir, kTempConfigName, page, ConfigFileMode::Save, pages) !=
        ConfigFileResult::Saved) {
        ShowMessage(NotWrittenMessage(RendererRelativePath(kTempConfigName, page)), std::string(),
                    MsgButtons::Ok, MsgIcon::Stop);
        return std::nullopt;
    }
    return RequestFromState(state, true);
}

std::optional<LaunchRequest> PrepareRunAndSave(const std::string& programDir,
                                               const LaunchWindowState& state) {
    if (!RequireGame(state))
        return std::nullopt;
    // The save button's store, then the store of the launch itself, as the window does both.
    std::string notWritten = StoreGameConfigFiles(programDir, state.setName, state);
    // A failure in the first pass skips the second, so the message names the first file of the
    // first failing pass.
    if (notWritten.empty())
        notWritten = StoreGameConfigFiles(programDir, state.setName, state);
    // The emulator would run with files other than the ones shown (or none): it is not started.
    if (!notWritten.empty()) {
        ShowMessage(NotWrittenMessage(notWritten), std::string(), MsgButtons::Ok, MsgIcon::Stop);
        return std::nullopt;
    }
    GameConfig stored;
    // The request's renderer is read back from the kgcfg file just written, not taken from the
    // state.
    ProcessGameConfig(programDir, state.setName, GameConfigMode::Load, stored);
    LaunchRequest r = RequestFromState(state, false);
    // A stored renderer that is not an exact type name falls back to index 0.
    r.rendererIndex = RendererIndexFromTypeName(stored.renderer).value_or(0);
    // Decided from the set's stored files rather than from the shown SoftGPU page.
    r.softGpuUsesCfgFile = SoftGpuUsesConfigFile(programDir, state.setName);
    return r;
}

LaunchOutcome RunNow(const std::string& programDir, const LaunchWindowState& state,
                     const LaunchHooks& hooks) {
    std::optional<LaunchRequest> r = PrepareRunNow(programDir, state);
    // Preparation has already shown its message; an empty outcome stands for nothing launched.
    if (!r)
        return LaunchOutcome{};
    return LaunchGame(programDir, *r, state.showOutput, state.writeLogOnShowOutput, hooks);
}

LaunchOutcome RunAndSave(const std::string& programDir, const LaunchWindowState& state,
                         const LaunchHooks& hooks) {
    std::optional<LaunchRequest> r = PrepareRunAndSave(programDir, state);
    if (!r)
        return LaunchOutcome{};
    return LaunchGame(programDir, *r, state.showOutput, state.writeLogOnShowOutput, hooks);
}

LaunchWindowState WindowStateFromStoredConfig(const std::string& programDir, int gameNumber,
                                              const std::string& setName) {
    // Network, output and log flags keep their false defaults.
    LaunchWindowState state;
    state.gameNumberText = FormatInt(gameNumber);
    state.setName = setName;
    ProcessGameConfig(programDir, setName, GameConfigMode::Load, state.config);
    // Renderer files are loaded only for a name IsSafeFileName accepts; otherwise the pages keep
    // their default values.
    if (IsSafeFileName(setName))
        LoadRendererFiles(programDir, setName, state.pages);
    // The page in front follows the stored renderer name, with 0 when it is not an exact type
    // name.
    state.activePage = RendererIndexFromTypeName(state.config.renderer).value_or(0);
    return state;
}

std::optional<ShortcutRequest> PrepareShortcut(const std::string& programDir,
                                               const LaunchWindowState& state) {
    if (!RequireGame(state))
        return std::nullopt;
    const int page = ClampPage(state.activePage);
    EnsureRendererDirectory(RendererFilePath(programDir, ""));
    RendererSettingsSet pages = state.pages;
    // Only the active page's file is written under the set name; the shortcut then points at that
    // file.
    ProcessRendererConfigFile(programDir, state.setName, page, ConfigFileMode::Save, pages);
    // The launch request is built here only to reuse its parsed game number.
    LaunchRequest launch = RequestFromState(state, false);
    // The module and renderer file name come from the set name, the clamped page and the shown
    // SoftGPU page's cfg-file flag.
    RendererChoice renderer = ResolveRenderer(state.setName, page, state.pages.softGpu.cfgFile);
    ShortcutRequest r;
    r.gameNumber = launch.gameNumber;
    r.setName = state.setName;
    r.optionFile = ApplicableOptionFile(state.setName, state.config.specific);
    r.rendererModule = renderer.module;
    r.rendererFileName = renderer.fileName;
    return r;
}
