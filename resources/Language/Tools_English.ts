<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>RTADlg</name>
    <message><source>CH-</source><translation>CH-</translation></message>
</context>
<context>
    <name>UpgradeDlg</name>
    <message><source>无法读取文件</source><translation>The file cannot be read</translation></message>
    <message><source>文件太短</source><translation>The file is too short</translation></message>
    <message><source>文件太大</source><translation>The file is too large</translation></message>
    <message><source>文件不完整</source><translation>The file is incomplete</translation></message>
    <message><source>文件中没有固件映像</source><translation>The file holds no firmware image</translation></message>
</context>
<context>
    <name>UpgradeProcessDlg</name>
    <message><source>固件升级尚未完成，中断会使升级失败。确定中断吗？</source><translation>The firmware upgrade is not finished. Stopping now makes it fail. Stop anyway?</translation></message>
</context>
</TS>
