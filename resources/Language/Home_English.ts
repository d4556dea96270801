<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>HomeForm</name>
    <message><source>Form</source><translation>Form</translation></message>
</context>
<context>
    <name>MCUPreset_Load_Save_Dlg</name>
    <message><source>正在删除预置，请稍后再试</source><translation>A preset is being deleted, please try again shortly</translation></message>
</context>
<context>
    <name>PresetFileBtn</name>
    <message><source>调用设备预置</source><translation>Recall Device Preset</translation></message>
    <message><source>保存设备预置</source><translation>Store Device Preset</translation></message>
    <message><source>删除设备预置</source><translation>Delete Device Preset</translation></message>
</context>
</TS>
