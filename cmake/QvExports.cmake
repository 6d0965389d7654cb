# The library's export table: reading and checking the list of exported names and
# generating the linker inputs from it.
#
# Included from src/CMakeLists.txt:
#   qv_exports_generate(<list file> <output dir>)
# checks the list (problems become configure warnings; the ctest test fails on them),
# writes <output dir>/qvnetsdk.map, the version script that keeps exactly the built
# names visible, and <output dir>/qvnetsdk.def, every name in its 32-bit Windows form,
# and sets QV_EXPORTS_MAP and QV_EXPORTS_DEF in the caller's scope.
#
# Run as a script it checks the list alone and fails on any problem:
#   cmake -DQV_EXPORTS_LIST=src/core/exports/export_names.tsv -P cmake/QvExports.cmake
#
# Only CMake is needed, so the check runs wherever the project configures.

set(QV_EXPORTS_TOTAL 446)
set(QV_EXPORTS_QVNET 436)
set(QV_EXPORTS_PLAIN 287)
set(QV_EXPORTS_SIZE 139)
set(QV_EXPORTS_TYPE 10)
set(QV_EXPORTS_CODEC 10)

# Hosts that link by name use these decorated strings; the list must carry each of
# them exactly.
set(QV_EXPORTS_SIZE_FORMS
  _QVNET_BackupOperate@8
  _QVNET_BackupRecords@8
  _QVNET_CalculateLeftRecordingTime@8
  _QVNET_ChannelTalkInfo@12
  _QVNET_DdnsRegister@8
  _QVNET_Firmware_Upgrade@8
  _QVNET_FrontEndOperate@8
  _QVNET_Get3GCfg@8
  _QVNET_GetBackupDevInfo@8
  _QVNET_GetCardOperatorTime@12
  _QVNET_GetCardOverlay@8
  _QVNET_GetChannelRecordState@8
  _QVNET_GetChannelStreamState@8
  _QVNET_GetCloudAlarm@8
  _QVNET_GetCloudBind@12
  _QVNET_GetComType@8
  _QVNET_GetDdnsState@8
  _QVNET_GetDefaultColor@8
  _QVNET_GetDomeCameraVideoParam@8
  _QVNET_GetFimBoraCfg@8
  _QVNET_GetGumoCfg@8
  _QVNET_GetHdmiPlayTime@8
  _QVNET_GetIPByDDNSID@28
  _QVNET_GetNetCardIPInfo@8
  _QVNET_GetNetCardMode@8
  _QVNET_GetNetChCaptureFormat@12
  _QVNET_GetNetChCaptureOption@12
  _QVNET_GetNetChExternalAlarm@8
  _QVNET_GetNetChName@8
  _QVNET_GetNetChPrivileges@16
  _QVNET_GetNetChSnap@8
  _QVNET_GetOrluCfg@8
  _QVNET_GetPhonePushCfg@8
  _QVNET_GetProtocolSort@8
  _QVNET_GetPtzConfig@8
  _QVNET_GetPtzControl@8
  _QVNET_GetPtzSimulationCtrlCfg@8
  _QVNET_GetPushCfg@8
  _QVNET_GetRecordingTime@12
  _QVNET_GetRtspCfg@8
  _QVNET_GetRvLinkConfig@8
  _QVNET_GetSdiState@8
  _QVNET_GetSearchedOutDevIP@12
  _QVNET_GetSecurityCfg@8
  _QVNET_GetTesrimNetCfg@8
  _QVNET_GetUpnpState@8
  _QVNET_GetUzrGbCfg@8
  _QVNET_GetVideoParam@8
  _QVNET_GetWifiCfg@8
  _QVNET_GetWifiConnType@8
  _QVNET_GetWifiEnable@8
  _QVNET_GetWJWireless@8
  _QVNET_GetWJWirelessState@8
  _QVNET_GetYBWirelessArming@8
  _QVNET_GumoUpload@8
  _QVNET_Hdmi_ForcePlay@8
  _QVNET_Insert_Card@12
  _QVNET_IVA_GetATMFaceColorParm@12
  _QVNET_IVA_GetAtmSsbMode@8
  _QVNET_IVA_GetBZSAreaAlarmRule@8
  _QVNET_IVA_GetBZSOneLineAlarmRule@8
  _QVNET_IVA_GetBZSTwoLineAlarmRule@8
  _QVNET_IVA_GetDevAnalysisMode@8
  _QVNET_IVA_GetFaceOverlayEx@12
  _QVNET_IVA_GetMultiUserParam@12
  _QVNET_IVA_GetSSBCameraAbnormal@12
  _QVNET_IVA_GetSSBHallAbnormal@12
  _QVNET_IVA_GetSSBHallFunc@12
  _QVNET_IVA_GetSSBRoomFunc@12
  _QVNET_IVA_ListenAlarmAtmSsbIDVR@12
  _QVNET_IVA_ListenAlarmFaceIDVR@12
  _QVNET_IVA_ListenAlarmParkingIDVR@12
  _QVNET_IVA_SetATMFaceColorParm@12
  _QVNET_IVA_SetAtmSsbMode@8
  _QVNET_IVA_SetBackgroundUpdate@8
  _QVNET_IVA_SetBZSAreaAlarmRule@8
  _QVNET_IVA_SetBZSOneLineAlarmRule@8
  _QVNET_IVA_SetBZSTwoLineAlarmRule@8
  _QVNET_IVA_SetDevAnalysisMode@8
  _QVNET_IVA_SetFaceOverlayEx@12
  _QVNET_IVA_SetMultiUserParam@12
  _QVNET_IVA_SetSSBCameraAbnormal@12
  _QVNET_IVA_SetSSBHallAbnormal@12
  _QVNET_IVA_SetSSBHallFunc@12
  _QVNET_IVA_SetSSBRoomFunc@12
  _QVNET_IVA_SetSubcribeAlarmBZSDebugCallBack@8
  _QVNET_IVA_SetSubcribeAlarmFaceDebugCallBack@8
  _QVNET_IVA_SetSubcribeAlarmSSBDebugCallBack@8
  _QVNET_IVA_SubcribeAlarmBZSDebug@12
  _QVNET_IVA_SubcribeAlarmFaceDebug@12
  _QVNET_IVA_SubcribeAlarmSSBDebug@12
  _QVNET_IVA_SubcribleAlarmInfo@8
  _QVNET_ListenRevLink@12
  _QVNET_NVR_GetCurNetChannelInfo@8
  _QVNET_NVR_GetNetPtzParam@12
  _QVNET_NVR_Search@12
  _QVNET_NVR_SetSearchCallBack@8
  _QVNET_QueryPlayProgress@8
  _QVNET_ScanWifiNetwork@8
  _QVNET_Set3GCfg@8
  _QVNET_SetCardOperatorTime@12
  _QVNET_SetCardOverlay@8
  _QVNET_SetChannelStreamState@8
  _QVNET_SetCloudAlarm@8
  _QVNET_SetComType@8
  _QVNET_SetDomeCameraVideoParam@8
  _QVNET_SetDvrConfigOverNet@24
  _QVNET_SetFimBoraCfg@8
  _QVNET_SetFrontEndOperate@16
  _QVNET_SetFrontEndOperateCallback@8
  _QVNET_SetGumoCfg@8
  _QVNET_SetHdmiPlayTime@8
  _QVNET_SetNetCardMode@8
  _QVNET_SetNetChCaptureFormat@12
  _QVNET_SetNetChExternalAlarm@8
  _QVNET_SetNetChName@8
  _QVNET_SetNetChSnap@8
  _QVNET_SetOrluCfg@8
  _QVNET_SetPhonePushCfg@8
  _QVNET_SetPtzConfig@8
  _QVNET_SetPtzControl@8
  _QVNET_SetPtzSimulationCtrlCfg@8
  _QVNET_SetPushCfg@8
  _QVNET_SetRecordingTime@12
  _QVNET_SetRevLink@8
  _QVNET_SetRvLinkConfig@8
  _QVNET_SetSearchedOutDevIP@12
  _QVNET_SetSecurityCfg@8
  _QVNET_SetTesrimNetCfg@8
  _QVNET_SetUzrGbCfg@8
  _QVNET_SetVideoParam@8
  _QVNET_SetWifiCfg@8
  _QVNET_SetWifiConnType@8
  _QVNET_SetWifiEnable@8
  _QVNET_SetWJWireless@8
  _QVNET_SetWJWirelessChannel@8
  _QVNET_SetYBWirelessArming@8
  _QVNET_StopRevLink@4
  _QVNET_UploadCloudBind@8
)
set(QV_EXPORTS_TYPE_FORMS
  ?QVNET_GetRuleCfg@@YGHJHPAU_QVNET_IVA_CHANNEL_RULE_CFG@@H@Z
  ?QVNET_SetRuleCfg@@YGHJHPAU_QVNET_IVA_CHANNEL_RULE_CFG@@H@Z
  ?QVNET_GetModuleCfg@@YGHJHPAU_QVNET_IVA_CHANNEL_MODULES_CFG@@H@Z
  ?QVNET_SetModuleCfg@@YGHJHPAU_QVNET_IVA_CHANNEL_MODULES_CFG@@H@Z
  ?QVNET_GetGlobalCfg@@YGHJHPAU_QVNET_IVA_CHANNEL_GLOBAL_CFG@@H@Z
  ?QVNET_SetGlobalCfg@@YGHJHPAU_QVNET_IVA_CHANNEL_GLOBAL_CFG@@H@Z
  ?QVNET_GetIntelligenceInfo@@YGHJPAU_QVNET_INTELLIGENCE_CHANNEL_INFO@@H@Z
  ?QVNET_ControlIntelligence@@YGHJPAU_QVNET_CONTROL_INTELLIGENCE@@H@Z
  ?QVNET_IVA_SearchDevices@@YGHPAUQVNET_DEVICE_NET_INFO@@HPAHK@Z
  ?QVNET_IVA_SetOSDConfig@@YGHJPBU_QVNET_IVA_OSD_CONFIG@@@Z
)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# _qv_exports_params(<msvc codes> <out var> <error var>): translates the parameter
# codes of an MSVC decoration (between the return type and the closing "@Z") into
# the Itanium codes of the same parameters on x86-64 Linux, where the handle type
# (long on 32-bit Windows) is intptr_t, i.e. long. Codes: J long -> l, H int -> i,
# K unsigned long -> m, PAH int* -> Pi, PAU<tag>@@ struct* -> P<len><tag>,
# PBU<tag>@@ const struct* -> PK<len><tag>, X (no parameters) -> v.
function(_qv_exports_params codes out_var err_var)
  set(result "")
  set(err "")
  set(rest "${codes}")
  if(rest STREQUAL "X")
    set(result "v")
    set(rest "")
  endif()
  while(NOT rest STREQUAL "")
    if(rest MATCHES "^J(.*)$")
      string(APPEND result "l")
    elseif(rest MATCHES "^H(.*)$")
      string(APPEND result "i")
    elseif(rest MATCHES "^K(.*)$")
      string(APPEND result "m")
    elseif(rest MATCHES "^PAH(.*)$")
      string(APPEND result "Pi")
    elseif(rest MATCHES "^P([AB])[UV]([A-Za-z_][A-Za-z0-9_]*)@@(.*)$")
      set(tag "${CMAKE_MATCH_2}")
      set(tail "${CMAKE_MATCH_3}")
      string(LENGTH "${tag}" len)
      if(CMAKE_MATCH_1 STREQUAL "B")
        string(APPEND result "PK${len}${tag}")
      else()
        string(APPEND result "P${len}${tag}")
      endif()
      set(CMAKE_MATCH_1 "${tail}")
    else()
      set(err "parameter codes \"${rest}\" not understood (known: J H K PAH PAU<tag>@@ PBU<tag>@@ X)")
      break()
    endif()
    set(rest "${CMAKE_MATCH_1}")
  endwhile()
  set(${out_var} "${result}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# qv_exports_read(<list file>): parses the list into parallel lists in the caller's
# scope: QV_EXP_NAME, QV_EXP_WIN32, QV_EXP_LINUX, QV_EXP_KIND, QV_EXP_AREA,
# QV_EXP_BUILT, QV_EXP_LINE (line numbers), QV_EXP_PENDING_CODEC and QV_EXP_ERRORS
# (the format problems found on the way).
function(qv_exports_read list_file)
  set(errors "")
  if(NOT EXISTS "${list_file}")
    set(QV_EXP_ERRORS "the list ${list_file} does not exist" PARENT_SCOPE)
    foreach(col NAME WIN32 LINUX KIND AREA BUILT LINE)
      set(QV_EXP_${col} "" PARENT_SCOPE)
    endforeach()
    set(QV_EXP_PENDING_CODEC 0 PARENT_SCOPE)
    return()
  endif()
  file(READ "${list_file}" text)
  # CMake lists split on semicolons and treat brackets and backslashes specially.
  # Comments may hold them, names never do: they are replaced by a control character
  # before the text is split into lines, and a data line holding one is an error.
  string(ASCII 1 odd)
  string(REGEX REPLACE "[;\\\\]|\\[|\\]" "${odd}" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(col name win32 linux kind area built line)
    set(out_${col} "")
  endforeach()
  set(pending 0)
  set(lineno 0)
  foreach(line IN LISTS lines)
    math(EXPR lineno "${lineno} + 1")
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^#pending")
      if(line MATCHES "^#pending[ \t]+codec[ \t]+([0-9]+)[ \t]*$")
        set(pending "${CMAKE_MATCH_1}")
      else()
        list(APPEND errors "line ${lineno}: only \"#pending codec <count>\" is understood")
      endif()
      continue()
    endif()
    if(line MATCHES "^#")
      continue()
    endif()
    if(line MATCHES "${odd}")
      list(APPEND errors "line ${lineno}: a semicolon, bracket or backslash, which no exported name holds")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields n)
    if(NOT n EQUAL 6)
      list(APPEND errors "line ${lineno}: 6 tab-separated columns expected, found ${n}")
      continue()
    endif()
    set(bad FALSE)
    foreach(field IN LISTS fields)
      if(field STREQUAL "" OR field MATCHES "[ \t]")
        set(bad TRUE)
      endif()
    endforeach()
    if(bad)
      list(APPEND errors "line ${lineno}: a column is empty or holds a space")
      continue()
    endif()
    list(GET fields 0 v_name)
    list(GET fields 1 v_win32)
    list(GET fields 2 v_linux)
    list(GET fields 3 v_kind)
    list(GET fields 4 v_area)
    list(GET fields 5 v_built)
    foreach(col name win32 linux kind area built)
      list(APPEND out_${col} "${v_${col}}")
    endforeach()
    list(APPEND out_line "${lineno}")
  endforeach()
  set(QV_EXP_NAME "${out_name}" PARENT_SCOPE)
  set(QV_EXP_WIN32 "${out_win32}" PARENT_SCOPE)
  set(QV_EXP_LINUX "${out_linux}" PARENT_SCOPE)
  set(QV_EXP_KIND "${out_kind}" PARENT_SCOPE)
  set(QV_EXP_AREA "${out_area}" PARENT_SCOPE)
  set(QV_EXP_BUILT "${out_built}" PARENT_SCOPE)
  set(QV_EXP_LINE "${out_line}" PARENT_SCOPE)
  set(QV_EXP_PENDING_CODEC "${pending}" PARENT_SCOPE)
  set(QV_EXP_ERRORS "${errors}" PARENT_SCOPE)
endfunction()

# qv_exports_check(): checks the entries read by qv_exports_read (in the caller's
# scope) and appends every problem to QV_EXP_ERRORS there. Also sets
# QV_EXP_SUMMARY, one line of counts.
function(qv_exports_check)
  set(errors "${QV_EXP_ERRORS}")
  set(count_plain 0)
  set(count_size 0)
  set(count_type 0)
  set(count_codec 0)
  set(count_qvnet 0)
  set(count_built 0)
  set(seen_name "")
  set(seen_win32 "")
  set(seen_linux "")
  list(LENGTH QV_EXP_NAME entries)
  if(entries GREATER 0)
    math(EXPR last "${entries} - 1")
    foreach(i RANGE 0 ${last})
      list(GET QV_EXP_NAME ${i} name)
      list(GET QV_EXP_WIN32 ${i} win32)
      list(GET QV_EXP_LINUX ${i} linux)
      list(GET QV_EXP_KIND ${i} kind)
      list(GET QV_EXP_AREA ${i} area)
      list(GET QV_EXP_BUILT ${i} built)
      list(GET QV_EXP_LINE ${i} line)
      set(at "line ${line} (${name})")

      if(name MATCHES "^QVNET_")
        math(EXPR count_qvnet "${count_qvnet} + 1")
        if(NOT name MATCHES "^QVNET_[A-Za-z0-9_]+$")
          list(APPEND errors "${at}: a name is QVNET_ and letters, digits or '_'")
        endif()
        if(kind STREQUAL "codec")
          list(APPEND errors "${at}: a QVNET_ name cannot be of kind codec")
        endif()
      elseif(NOT kind STREQUAL "codec")
        list(APPEND errors "${at}: only codec entries may lack the QVNET_ prefix")
      endif()

      if(kind STREQUAL "plain")
        math(EXPR count_plain "${count_plain} + 1")
        if(NOT win32 STREQUAL name OR NOT linux STREQUAL name)
          list(APPEND errors "${at}: a plain name is exported as itself on both systems")
        endif()
      elseif(kind STREQUAL "size")
        math(EXPR count_size "${count_size} + 1")
        if(NOT linux STREQUAL name)
          list(APPEND errors "${at}: a size-decorated name is exported as itself on Linux")
        endif()
        if(win32 MATCHES "^_([A-Za-z0-9_]+)@([0-9]+)$")
          set(base "${CMAKE_MATCH_1}")
          set(bytes "${CMAKE_MATCH_2}")
          math(EXPR rem "${bytes} % 4")
          if(NOT base STREQUAL name)
            list(APPEND errors "${at}: Windows form ${win32} decorates another name")
          elseif(bytes EQUAL 0 OR NOT rem EQUAL 0)
            list(APPEND errors "${at}: argument size ${bytes} is not a positive multiple of 4")
          endif()
        else()
          list(APPEND errors "${at}: Windows form ${win32} is not _<name>@<bytes>")
        endif()
        if(NOT win32 IN_LIST QV_EXPORTS_SIZE_FORMS)
          list(APPEND errors "${at}: ${win32} is not one of the decorated names hosts link against")
        endif()
      elseif(kind STREQUAL "type")
        math(EXPR count_type "${count_type} + 1")
        if(win32 MATCHES "^\\?([A-Za-z0-9_]+)@@YGH(.+)@Z$")
          set(base "${CMAKE_MATCH_1}")
          set(codes "${CMAKE_MATCH_2}")
          if(NOT base STREQUAL name)
            list(APPEND errors "${at}: Windows form ${win32} decorates another name")
          else()
            _qv_exports_params("${codes}" it_params perr)
            if(perr)
              list(APPEND errors "${at}: ${perr}")
            else()
              string(LENGTH "${name}" len)
              set(expect "_Z${len}${name}${it_params}")
              if(NOT linux STREQUAL expect)
                list(APPEND errors "${at}: Linux form ${linux} does not match the Windows prototype, which mangles as ${expect}")
              endif()
            endif()
          endif()
        else()
          list(APPEND errors "${at}: Windows form ${win32} is not a __stdcall int function decoration ?<name>@@YGH<parameters>@Z")
        endif()
        if(NOT win32 IN_LIST QV_EXPORTS_TYPE_FORMS)
          list(APPEND errors "${at}: ${win32} is not one of the type-decorated names hosts link against")
        endif()
      elseif(kind STREQUAL "codec")
        math(EXPR count_codec "${count_codec} + 1")
        if(NOT name MATCHES "^(HI_VOICE_|AMR_Encode_)[A-Za-z0-9_]+$")
          list(APPEND errors "${at}: a codec entry is a HI_VOICE_ or AMR_Encode_ name")
        endif()
        if(NOT win32 STREQUAL name OR NOT linux STREQUAL name)
          list(APPEND errors "${at}: a codec name is exported as itself on both systems")
        endif()
      else()
        list(APPEND errors "${at}: kind \"${kind}\" is not plain, size, type or codec")
      endif()

      if(NOT area MATCHES "^(platform|core|engine|config|media|alarm|control|jsonconfig)/[a-z0-9-]+$")
        list(APPEND errors "${at}: area \"${area}\" is not <source folder>/<group>")
      endif()
      if(built STREQUAL "1")
        math(EXPR count_built "${count_built} + 1")
      elseif(NOT built STREQUAL "0")
        list(APPEND errors "${at}: built is 0 or 1, not \"${built}\"")
      endif()

      foreach(col name win32 linux)
        list(FIND seen_${col} "${${col}}" first)
        if(first GREATER -1)
          list(GET QV_EXP_LINE ${first} first_line)
          list(APPEND errors "${at}: ${col} form ${${col}} also stands on line ${first_line}")
        endif()
        list(APPEND seen_${col} "${${col}}")
      endforeach()
    endforeach()
  endif()

  foreach(form IN LISTS QV_EXPORTS_SIZE_FORMS QV_EXPORTS_TYPE_FORMS)
    if(NOT form IN_LIST QV_EXP_WIN32)
      list(APPEND errors "the decorated name ${form} is missing from the list")
    endif()
  endforeach()

  set(pending "${QV_EXP_PENDING_CODEC}")
  math(EXPR total "${entries} + ${pending}")
  math(EXPR codec_total "${count_codec} + ${pending}")
  foreach(check
      "total;${total};${QV_EXPORTS_TOTAL};entries (with pending codec entries)"
      "qvnet;${count_qvnet};${QV_EXPORTS_QVNET};QVNET_ names"
      "plain;${count_plain};${QV_EXPORTS_PLAIN};plain names"
      "size;${count_size};${QV_EXPORTS_SIZE};size-decorated names"
      "type;${count_type};${QV_EXPORTS_TYPE};type-decorated names"
      "codec;${codec_total};${QV_EXPORTS_CODEC};codec entries (with pending ones)")
    list(GET check 1 have)
    list(GET check 2 want)
    list(GET check 3 what)
    if(NOT have EQUAL want)
      list(APPEND errors "${have} ${what}, ${want} expected")
    endif()
  endforeach()

  set(summary "${entries} entries")
  if(pending GREATER 0)
    string(APPEND summary " + ${pending} codec entries still unnamed")
  endif()
  string(APPEND summary ": ${count_qvnet} QVNET_ (${count_plain} plain, ${count_size} size, ${count_type} type), ${count_codec} codec; ${count_built} built")
  set(QV_EXP_SUMMARY "${summary}" PARENT_SCOPE)
  set(QV_EXP_ERRORS "${errors}" PARENT_SCOPE)
endfunction()

# Writes a generated file only when its content changes, so that an unchanged list
# does not relink the library at every configure.
function(_qv_exports_write path content)
  file(WRITE "${path}.new" "${content}")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.new")
endfunction()

# qv_exports_generate(<list file> <output dir>): see the top of this file.
function(qv_exports_generate list_file out_dir)
  qv_exports_read("${list_file}")
  qv_exports_check()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  if(QV_EXP_ERRORS)
    list(JOIN QV_EXP_ERRORS "\n  " text)
    message(WARNING "exports: ${list_file} has problems (the exports.list test fails on them):\n  ${text}")
  endif()

  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${list_file}")
  set(globals "")
  set(def "")
  set(built_count 0)
  list(LENGTH QV_EXP_NAME entries)
  if(entries GREATER 0)
    math(EXPR last "${entries} - 1")
    foreach(i RANGE 0 ${last})
      list(GET QV_EXP_WIN32 ${i} win32)
      list(GET QV_EXP_LINUX ${i} linux)
      list(GET QV_EXP_BUILT ${i} built)
      string(APPEND def "    ${win32}\n")
      if(built STREQUAL "1")
        string(APPEND globals "    ${linux};\n")
        math(EXPR built_count "${built_count} + 1")
      endif()
    endforeach()
  endif()

  set(map "/* Generated from ${rel} by cmake/QvExports.cmake: do not edit.\n")
  string(APPEND map "   Exactly the exports marked built stay visible; C++ ones by their mangled names. */\n{\n")
  if(globals)
    string(APPEND map "  global:\n${globals}")
  endif()
  string(APPEND map "  local:\n    *;\n};\n")

  set(def_text "; Generated from ${rel} by cmake/QvExports.cmake: do not edit.\n")
  string(APPEND def_text "; Every export in its 32-bit Windows form, for a build of the library there.\n")
  string(APPEND def_text "LIBRARY qvnetsdk\nEXPORTS\n${def}")

  file(MAKE_DIRECTORY "${out_dir}")
  _qv_exports_write("${out_dir}/qvnetsdk.map" "${map}")
  _qv_exports_write("${out_dir}/qvnetsdk.def" "${def_text}")
  set(QV_EXPORTS_MAP "${out_dir}/qvnetsdk.map" PARENT_SCOPE)
  set(QV_EXPORTS_DEF "${out_dir}/qvnetsdk.def" PARENT_SCOPE)
  message(STATUS "exports: ${QV_EXP_SUMMARY}, version script ${out_dir}/qvnetsdk.map")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT QV_EXPORTS_LIST)
    get_filename_component(QV_EXPORTS_LIST "${CMAKE_CURRENT_LIST_DIR}/../src/core/exports/export_names.tsv" ABSOLUTE)
  endif()
  qv_exports_read("${QV_EXPORTS_LIST}")
  qv_exports_check()
  if(QV_EXP_ERRORS)
    foreach(err IN LISTS QV_EXP_ERRORS)
      message("export list: ${err}")
    endforeach()
    list(LENGTH QV_EXP_ERRORS n)
    message(FATAL_ERROR "export list: ${n} problem(s) in ${QV_EXPORTS_LIST}")
  endif()
  message("export list: ${QV_EXP_SUMMARY}")
  message("export list: OK")
endif()
