<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DelayForm</name>
    <message><source>Form</source><translation>Form</translation></message>
</context>
<context>
    <name>SingleDelayForm</name>
    <message><source>Form</source><translation>Form</translation></message>
    <message><source>ms</source><translation>ms</translation></message>
    <message><source>inch</source><translation>inch</translation></message>
    <message><source>cm</source><translation>cm</translation></message>
</context>
<context>
    <name>SpeakerForm</name>
    <message><source>Form</source><translation>Form</translation></message>
</context>
</TS>
