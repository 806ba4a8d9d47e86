// Resource and command ids, shared by tavi.rc and the program. Only #define
// lines: windres and our table generator both read this file.
#define IDR_MENU 101
#define IDI_TAVI 102
#define IDD_NAME 103
#define IDD_TIME 104
#define IDR_ACCELERATORS 105

// edit control of both dialogs
#define IDC_INPUT 3000

// menu commands
#define IDM_ALPH1 40001
#define IDM_ALPH2 40002
#define IDM_ALPH3 40003
#define IDM_ALPH4 40004
#define IDM_ALPH5 40005
#define IDM_ALPH6 40006
#define IDM_KANA1 40007
#define IDM_KANA2 40008
#define IDM_KANA3 40009
#define IDM_KANA4 40010
#define IDM_KANA5 40011
#define IDM_KANA6 40012
#define IDM_ATOZ 40013
#define IDM_TIME_ATTACK 40014
#define IDM_EXIT 40015
#define IDM_HELP 40016
#define IDM_VERSION 40017
#define IDM_GRAPH 40018
#define IDM_RECORDS_ATOZ 40019
#define IDM_RECORDS_OTHER 40020
#define IDM_KEY_LIMIT 40021
#define IDM_SOUND 40022
#define IDM_MISS_COUNT 40023
#define IDM_PROGRESS 40024
#define IDM_WEAK_KEY_DRILL 40025
#define IDM_WEAK_KEYS 40026
#define IDM_KEY_LABELS 40027
#define IDM_ROMA1 40028
#define IDM_ROMA2 40029
#define IDM_ROMA3 40030
#define IDM_ROMA4 40031
#define IDM_ROMA5 40032
#define IDM_ROMA6 40033
