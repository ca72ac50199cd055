/* The Win32 subset that vuro implements on Linux. Programs include it exactly as they would
 * include the system header on Windows; it declares only what the layer implements. */
#ifndef VURO_WINDOWS_H
#define VURO_WINDOWS_H

#include "winapi/base.h"
#include "winapi/kernel.h"
#include "winapi/gdi.h"
#include "winapi/text.h"
#include "winapi/user.h"
#include "winapi/message_box.h"
#include "mmsystem.h"
#include "winapi/generic_names.h"

#endif
