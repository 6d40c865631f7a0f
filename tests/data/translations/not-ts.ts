<?xml version="1.0" encoding="utf-8"?>
<!-- Well-formed, but no translation file. -->
<RCC>
    <qresource prefix="/translations">
        <file>mottobar_en.qm</file>
    </qresource>
</RCC>
