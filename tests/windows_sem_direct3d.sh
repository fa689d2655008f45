#!/bin/sh
# quenzo.exe answers the toolkit's Direct3D question itself (preparo_do_processo_windows.cpp):
# were the system's Direct3D 9 linked again, every start would load the graphics driver
# for nothing, a third of the start-up's time under Wine.
#
#   windows_sem_direct3d.sh <quenzo.exe>
set -eu
if x86_64-w64-mingw32-objdump -p "$1" | grep -qi 'DLL Name: *d3d9'; then
    echo "FAIL: $1 links d3d9.dll" >&2
    exit 1
fi
echo "quenzo.exe links no Direct3D 9"
