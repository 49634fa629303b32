#pragma once
// The system's resource identifiers: dialogs, controls, commands, menus, strings, icons, bitmaps
// and timers. Controls of different dialogs may share a number; each dialog's names carry its
// prefix. Controls and actions carry these numbers (ui/CtrlId.h) so code and tests address them
// the same way.

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_LAUNCHER = 102;
inline constexpr int IDD_PP_D3D = 106;
inline constexpr int IDD_EMULATOR_CFG = 138;
inline constexpr int IDD_TRAINER_TYPE1 = 168;
inline constexpr int IDD_TRAINER_TYPE2 = 171;
inline constexpr int IDD_TRAINER_TYPE3 = 172;
inline constexpr int IDD_TRAINER_TYPE4 = 173;
inline constexpr int IDD_TRAINER_TYPE5 = 174;
inline constexpr int IDD_TRAINER_TYPE6 = 175;
inline constexpr int IDD_TRAINER_TYPE7 = 176;
inline constexpr int IDD_TRAINER_TYPE8 = 177;
inline constexpr int IDD_CONTROLLER = 188;
inline constexpr int IDD_PP_OPENGL = 197;
inline constexpr int IDD_PP_GLIDE = 198;
inline constexpr int IDD_PP_SOFTGPU = 199;
inline constexpr int IDD_CONTROLLER_COMBOS = 206;
inline constexpr int IDD_FAV_COMBOS = 207;
inline constexpr int IDD_INPUT = 208;
// The window of the emulator's captured output and its text.
inline constexpr int IDD_KIVO_OUTPUT = 300;
inline constexpr int IDC_OUTPUT_TEXT = 1300;
// The program folder chooser (first start, File menu).
inline constexpr int IDD_PROGRAM_FOLDER = 310;
inline constexpr int IDC_PROGRAM_FOLDER_PATH = 1500;
inline constexpr int IDC_PROGRAM_FOLDER_BROWSE = 1501;
inline constexpr int IDC_PROGRAM_FOLDER_REASON = 1502;
// The report of the ROM contents check: the report text and its summary line.
inline constexpr int IDD_VERIFY_REPORT = 320;
inline constexpr int IDC_VERIFY_REPORT_TEXT = 1510;
inline constexpr int IDC_VERIFY_REPORT_SUMMARY = 1511;

// Menus: the main menu bar, the renderer resolution popup, the game context menu.
inline constexpr int IDR_MAINMENU = 129;
inline constexpr int IDR_RESOLUTION_MENU = 137;
inline constexpr int IDR_GAME_CONTEXT = 187;

// Strings.
inline constexpr int IDS_ABOUT = 101;        // "KivoGui에 대하여(&A)", the system menu item
inline constexpr int IDS_BUILD_DATE = 102;   // six digits MMDDYY
inline constexpr int IDS_BUILD_TIME = 103;   // six digits HHMMSS
inline constexpr int IDS_VERSION = 104;      // "1.9-5,0"
inline constexpr int IDS_NOT_ASSIGNED = 105; // "<할당 안됨>"
inline constexpr int IDS_COMBO_HELP = 106;   // the combo syntax help

// Icons: the window icon and the three ROM status icons.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDI_ROM_CORRECT = 184;    // correct ROMs and firmware
inline constexpr int IDI_ROM_MISSING = 185;    // missing or wrong
inline constexpr int IDI_ROM_INCOMPLETE = 186; // incomplete or incorrect

// Bitmaps: the default screenshot and the header sort marks.
inline constexpr int IDB_DEFAULT_PICTURE = 130;
inline constexpr int IDB_SORT_UP = 182;
inline constexpr int IDB_SORT_DOWN = 183;

// Timers: screenshot rollover of the main dialog, input polling of the controller dialog.
inline constexpr int IDT_ROLLOVER = 275;
inline constexpr int kRolloverTimerMs = 100;
inline constexpr int IDT_CAPTURE = 1;
inline constexpr int kCaptureTimerMs = 50;

// Buttons every dialog shares.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// Labels and group boxes without an identifier of their own.
inline constexpr int IDC_STATIC = 65535;

// Main dialog controls.
inline constexpr int IDC_GAME_LIST = 1000;
// The filter box above the game list (no resource of its own: a number no control uses).
inline constexpr int IDC_GAME_FILTER = 1400;
// Stops the job shown over the list (the ROM contents check).
inline constexpr int IDC_CATALOGUE_STOP = 1401;
inline constexpr int IDC_RUN_NOW = 1001;
inline constexpr int IDC_SCREENSHOT = 1002;
inline constexpr int IDC_RUN_AND_SAVE = 1006;
inline constexpr int IDC_REREAD_ROMS = 1007;
inline constexpr int IDC_SHOW_RENDERER = 1013;
inline constexpr int IDC_SHOW_OUTPUT = 1033;
inline constexpr int IDC_USE_GAME_SETTINGS = 1041;
inline constexpr int IDC_SAVE_CONFIG = 1042;
inline constexpr int IDC_EDIT_GAME_SETTINGS = 1043;
inline constexpr int IDC_RESTORE_CONFIG = 1046;
inline constexpr int IDC_LOAD_DEFAULTS = 1047;
inline constexpr int IDC_SET_AS_DEFAULT = 1058;
inline constexpr int IDC_CONTROLLER_SETTINGS = 1065;
inline constexpr int IDC_USE_TRAINER = 1121;
inline constexpr int IDC_TRAINER_SETTINGS = 1122;
inline constexpr int IDC_GROWSIZE = 1141;
inline constexpr int IDC_MINSIZE = 1143;
inline constexpr int IDC_RENDERER_AREA = 1166;
inline constexpr int IDC_CREATE_SHORTCUT = 1216;
inline constexpr int IDC_SERVER_ADDRESS = 1234;
inline constexpr int IDC_CONNECT_TO_IP = 1235;
inline constexpr int IDC_RUN_SERVER = 1236;
inline constexpr int IDC_SIZE_GRIP = 59936;

// Main menu commands (menu 129).
inline constexpr int ID_HELP_ABOUT = 32771;
inline constexpr int ID_OPTIONS_DEFAULT_SETTINGS = 32772;
inline constexpr int ID_FILE_SAVE_AND_RUN = 32773;
inline constexpr int ID_FILE_EXIT = 32774;
inline constexpr int ID_FILE_RUN_WITHOUT_SAVING = 32783;
inline constexpr int ID_OPTIONS_CREATE_DATS = 32784;
inline constexpr int ID_VIEW_SELECTED_AT_START = 32785;
inline constexpr int ID_OPTIONS_CREATE_AUDIT = 32786;
inline constexpr int ID_VIEW_IMAGE_ROLLOVER = 32787;
inline constexpr int ID_VIEW_SHOW_AVAILABLE = 32788;
inline constexpr int ID_OPTIONS_WRITE_LOG = 32798;
inline constexpr int ID_OPTIONS_FAV_COMBOS = 32799;
inline constexpr int ID_FILE_CHOOSE_PROGRAM_FOLDER = 32810;
inline constexpr int ID_FILE_VERIFY_ROMS = 32811;

// Game context menu commands (menu 187).
inline constexpr int ID_CTX_RUN_WITHOUT_SAVING = 32790;
inline constexpr int ID_CTX_SAVE_AND_RUN = 32791;
inline constexpr int ID_CTX_GAME_NAME = 32792;
inline constexpr int ID_CTX_CONTROLLER = 32793;
inline constexpr int ID_CTX_GAME_SETTINGS = 32794;
inline constexpr int ID_CTX_NEXT_IMAGE = 32795;
inline constexpr int ID_CTX_TRAINER = 32796;
inline constexpr int ID_CTX_IMAGE_AS_DEFAULT = 32797;
inline constexpr int ID_CTX_VERIFY_GAME = 32812;

// System menu: the about item; system commands 16..31 open the about dialog.
inline constexpr int IDM_ABOUTBOX = 16;
inline constexpr int IDM_ABOUTBOX_LAST = 31;

// View menu > language: automatic (the desktop's), Korean, English.
inline constexpr int ID_VIEW_LANGUAGE_AUTO = 32840;
inline constexpr int ID_VIEW_LANGUAGE_KOREAN = 32841;
inline constexpr int ID_VIEW_LANGUAGE_ENGLISH = 32842;

// About dialog controls.
inline constexpr int IDC_ABOUT_LINK1 = 1007;
inline constexpr int IDC_ABOUT_LINK2 = 1008;
inline constexpr int IDC_ABOUT_NOTES = 1059;
inline constexpr int IDC_ABOUT_BUILD_INFO = 1140;
inline constexpr int IDC_ABOUT_VERSION = 1144;

// Emulator settings dialog controls (template 138).
inline constexpr int IDC_EMU_USE_SOUND = 1030;
inline constexpr int IDC_EMU_FILTER_ENABLE = 1031;
inline constexpr int IDC_EMU_SURROUND_LITE = 1032;
inline constexpr int IDC_EMU_FILTER_CUTOFF = 1033;
inline constexpr int IDC_EMU_STEREO_EXCITER = 1034;
inline constexpr int IDC_EMU_SURROUND_MULTIPLIER = 1035;
inline constexpr int IDC_EMU_BROWSE = 1039;
inline constexpr int IDC_EMU_ROMS_DIRECTORY = 1040;
inline constexpr int IDC_EMU_SLOW_GEOMETRY = 1042;
inline constexpr int IDC_EMU_DEFAULT = 1045;
inline constexpr int IDC_EMU_MEM_PREDICT = 1232;
inline constexpr int IDC_EMU_STACK_IN_RAM = 1233;

// Renderer page controls shared by the D3D, OpenGL, Glide and SoftGPU pages.
inline constexpr int IDC_PP_SHOW_FPS = 1008;
inline constexpr int IDC_PP_FRAME_SKIPPING = 1010;
inline constexpr int IDC_PP_FRAME_LIMIT = 1011;
inline constexpr int IDC_PP_FRAMERATE_DETECT = 1012;
inline constexpr int IDC_PP_WINDOWED = 1014;
inline constexpr int IDC_PP_FULLSCREEN = 1015;
inline constexpr int IDC_PP_RESOLUTION_MENU = 1016;
inline constexpr int IDC_PP_XSIZE = 1017;
inline constexpr int IDC_PP_YSIZE = 1018;
inline constexpr int IDC_PP_FRAMERATE = 1021;
inline constexpr int IDC_PP_DITHERING = 1022;
// D3D and OpenGL pages.
inline constexpr int IDC_PP_TEXTURE_CACHING = 1019;
inline constexpr int IDC_PP_COLOR_32 = 1023;
inline constexpr int IDC_PP_COLOR_16 = 1024;
inline constexpr int IDC_PP_BLENDING = 1028;
inline constexpr int IDC_PP_SCANLINES = 1030;
inline constexpr int IDC_PP_FILTERING = 1031;
inline constexpr int IDC_PP_TEXTURE_TYPE = 1032;
inline constexpr int IDC_PP_ENABLE_KEYS = 1146;
// Glide page.
inline constexpr int IDC_PP_GLIDE_RESOLUTION = 1206;
inline constexpr int IDC_PP_GLIDE_FILTERING = 1208;
inline constexpr int IDC_PP_KEY_FILTERING = 1213;
inline constexpr int IDC_PP_KEY_FRAME_SKIPPING = 1214;
inline constexpr int IDC_PP_KEY_FRAME_LIMIT = 1215;
inline constexpr int IDC_PP_KEY_FRAMERATE_DETECT = 1216;
inline constexpr int IDC_PP_KEY_SHOW_FPS = 1217;
// SoftGPU page.
inline constexpr int IDC_PP_USE_FIXES = 1203;
inline constexpr int IDC_PP_STRETCHING = 1204;
inline constexpr int IDC_PP_FPS_DETECTION = 1205;
inline constexpr int IDC_PP_FIX_FIRST = 8000; // 8000..8007: the CfgFixes bits
inline constexpr int IDC_PP_FIX_LAST = 8007;
inline constexpr int IDC_PP_FIX_RANGE_END = 8008;
inline constexpr int IDC_PP_CFG_FILE = 8999;

// Resolution menu commands (menu 137).
inline constexpr int ID_RES_320X240 = 32775;
inline constexpr int ID_RES_512X384 = 32776;
inline constexpr int ID_RES_640X480 = 32777;
inline constexpr int ID_RES_800X600 = 32778;
inline constexpr int ID_RES_1024X768 = 32779;
inline constexpr int ID_RES_1280X1024 = 32780;
inline constexpr int ID_RES_512X480 = 32781;
inline constexpr int ID_RES_480X640 = 32782;

// Controller dialog controls (template 188).
inline constexpr int IDC_CTRL_USE_PLUGIN = 1149;
inline constexpr int IDC_CTRL_TEST = 9000;
inline constexpr int IDC_CTRL_SERVICE = 9001;
inline constexpr int IDC_CTRL_COIN = 9002;
inline constexpr int IDC_CTRL_START = 9003;
inline constexpr int IDC_CTRL_UP = 9004;
inline constexpr int IDC_CTRL_RIGHT = 9005;
inline constexpr int IDC_CTRL_LEFT = 9006;
inline constexpr int IDC_CTRL_DOWN = 9007;
inline constexpr int IDC_CTRL_BUTTON1 = 9008;
inline constexpr int IDC_CTRL_BUTTON2 = 9009;
inline constexpr int IDC_CTRL_BUTTON4 = 9010;
inline constexpr int IDC_CTRL_BUTTON3 = 9011;
inline constexpr int IDC_CTRL_BUTTON5 = 9012;
inline constexpr int IDC_CTRL_BUTTON6 = 9013;
inline constexpr int IDC_CTRL_PLAYER = 9014;
inline constexpr int IDC_CTRL_USE_WINMM = 9016;
inline constexpr int IDC_CTRL_COMBO_FIRST = 9020; // 9020..9035: combo keys 1..16
inline constexpr int IDC_CTRL_COMBO_LAST = 9035;
inline constexpr int IDC_CTRL_NO_ERROR_LOG = 9036;
inline constexpr int IDC_CTRL_ERROR_LOG_PATH = 9037;
inline constexpr int IDC_CTRL_AUTOFIRE_FIRST = 9040; // 9040..9045: autofire of buttons 1..6
inline constexpr int IDC_CTRL_AUTOFIRE_LAST = 9045;
inline constexpr int IDC_CTRL_LAYOUT = 9046;
inline constexpr int IDC_CTRL_LAYOUT_SAVE = 9047;
inline constexpr int IDC_CTRL_LAYOUT_LOAD = 9048;
inline constexpr int IDC_CTRL_EDIT_COMBOS = 9049;
inline constexpr int IDC_CTRL_BUTTON3_LABEL = 9050; // 9050..9053: labels of button rows 3..6
inline constexpr int IDC_CTRL_BUTTON6_LABEL = 9053;
inline constexpr int IDC_CTRL_LAYOUT_DELETE = 9054;

// Name prompt (template 208).
inline constexpr int IDC_INPUT_TEXT = 1162;

// Combo editor (206) and favourite combos (207).
inline constexpr int IDC_COMBO_UPDATE = 1112;
inline constexpr int IDC_FAV_HELP = 1118;
inline constexpr int IDC_COMBO_ADD_FAVOURITE = 1160;
inline constexpr int IDC_COMBO_HELP = 1164; // help button of 206
inline constexpr int IDC_FAV_LIST = 1164;   // list view of 207
inline constexpr int IDC_COMBO_LIST = 1223;
inline constexpr int IDC_COMBO_TEXT = 1224;
inline constexpr int IDC_COMBO_DESCRIPTION = 1226;
inline constexpr int IDC_COMBO_DELETE = 1230;

// Trainer dialogs (templates 168..177).
inline constexpr int IDC_TRN_REGION = 1123;
inline constexpr int IDC_TRN_PL1_LIFE = 1125;
inline constexpr int IDC_TRN_PL2_LIFE = 1126;
inline constexpr int IDC_TRN_PL1_LEVEL = 1127; // player 1 special on TYPE3
inline constexpr int IDC_TRN_PL2_LEVEL = 1128; // player 2 special on TYPE3
inline constexpr int IDC_TRN_TIME = 1130;
inline constexpr int IDC_TRN_LIFE = 1131;
inline constexpr int IDC_TRN_TIME2 = 1132;
inline constexpr int IDC_TRN_SPECIAL = 1133;
inline constexpr int IDC_TRN_SELECT_TIME = 1134;
