@echo off
rem Runs zentary on the sample board in a fresh folder, lists the files it wrote and shows one
rem colour bulletin through zentview, as a caller would see it.
rem
rem   run-sample [FOLDER]
rem
rem FOLDER is where it runs: a folder that does not exist yet or is empty. Without it the run
rem happens in sample-run beside this file, which is emptied first.
rem
rem Every step is checked by what it did, not by "||" or "if not", which some versions of cmd
rem (wine's) read differently.
setlocal
set "here=%~dp0"
set "self=%~nx0"
if "%~1"=="" goto :default
set "run=%~1"
if not exist "%run%" goto :make
for /f "delims=" %%f in ('dir /b /a "%run%" 2^>nul') do goto :not_empty
goto :make
:default
set "run=%here%sample-run"
rd /s /q "%run%" 2>nul
:make
mkdir "%run%" 2>nul
set "from=%cd%"
pushd "%run%"
if "%cd%"=="%from%" goto :cannot_enter
copy /y "%here%sample\ACTIVITY.LOG" . >nul
copy /y "%here%sample\USERFILE.DAT" . >nul
if exist USERFILE.DAT goto :run
popd
echo run-sample: cannot copy the sample board into %run% 1>&2
set status=1
goto :finish

:run
"%here%zentary.exe"
set status=%errorlevel%

echo zentary ended with exit code %status%. Files it wrote in %run%:
for %%f in (*) do (
  if /i not "%%f"=="ACTIVITY.LOG" if /i not "%%f"=="USERFILE.DAT" echo   %%f  %%~zf bytes
)
if not "%status%"=="0" goto :end
if not exist ZentyTR1.SCR goto :end
echo.
echo ZentyTR1.SCR as callers see it (zentview ZentyTR1.SCR):
"%here%zentview.exe" ZentyTR1.SCR

:end
popd
:finish
rem Started from Explorer (cmd /c with this file's name), the window stays open until a key is
rem pressed, after an error too, so that its message can be read.
echo %cmdcmdline% | find /i "%self%" >nul && pause
exit /b %status%

:not_empty
echo run-sample: %run% is not empty; name a new or empty folder 1>&2
set status=1
goto :finish

:cannot_enter
echo run-sample: cannot make or enter the folder %run% 1>&2
set status=1
goto :finish
