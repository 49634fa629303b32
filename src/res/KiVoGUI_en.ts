<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ko_KR">
<context>
    <name>ButtonRow</name>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>KiVoGui에 대하여</source>
        <translation>About KiVoGui</translation>
    </message>
    <message>
        <source>롬 상태 정보:</source>
        <translation>ROM status:</translation>
    </message>
    <message>
        <source>올바른 롬과 펌웨어</source>
        <translation>Correct ROMs and BIOS</translation>
    </message>
    <message>
        <source>부족하거나 정확하지 않은 롬과 펌웨어</source>
        <translation>Incomplete or incorrect ROMs and BIOS</translation>
    </message>
    <message>
        <source>누락되거나 잘못 된 롬과 펌웨어</source>
        <translation>Missing or bad ROMs and BIOS</translation>
    </message>
    <message>
        <source>KiVo GUI 정보</source>
        <translation>KiVo GUI Notes</translation>
    </message>
    <message>
        <source>빌드 정보</source>
        <translation>Build Info</translation>
    </message>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CComboEditor</name>
    <message>
        <source>기술</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>갱신</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>삭제</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>도움말</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CControllerCombos</name>
    <message>
        <source>할당 키</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>즐겨찾기에서 추가</source>
        <translation>Add from Favorites</translation>
    </message>
</context>
<context>
    <name>CControllerDlg</name>
    <message>
        <source>&lt;할당 안됨&gt;</source>
        <translation>&lt;not assigned&gt;</translation>
    </message>
    <message>
        <source>controller.kvo 플러그인 사용</source>
        <translation>Use controller.kvo plug-in</translation>
    </message>
    <message>
        <source>플레이어 선택</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>플레이어 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>플레이어 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>WinMM 사용</source>
        <translation>Use WinMM</translation>
    </message>
    <message>
        <source>동전</source>
        <translation>Coin</translation>
    </message>
    <message>
        <source>시작</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>위</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>아래</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>왼쪽</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>오른쪽</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>버튼 %1</source>
        <translation>Button %1</translation>
    </message>
    <message>
        <source>자동발사</source>
        <translation>Autofire</translation>
    </message>
    <message>
        <source>버튼 %1 자동발사</source>
        <translation>Button %1 autofire</translation>
    </message>
    <message>
        <source>전체</source>
        <translation>All players</translation>
    </message>
    <message>
        <source>테스트</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>서비스</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>콤보설정</source>
        <translation>Combos</translation>
    </message>
    <message>
        <source>콤보 %1</source>
        <translation>Combo %1</translation>
    </message>
    <message>
        <source>콤보 목록 편집</source>
        <translation>Edit Combo List...</translation>
    </message>
    <message>
        <source>일반</source>
        <translation>General</translation>
    </message>
    <message>
        <source>에러 로그 없음</source>
        <translation>No error log</translation>
    </message>
    <message>
        <source>에러 로그 파일</source>
        <translation>Error log file</translation>
    </message>
    <message>
        <source>레이아웃</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>불러오기</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>저장</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>삭제</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>CEmulatorCfgDlg</name>
    <message>
        <source>KiVo 설정</source>
        <translation>KiVo Settings</translation>
    </message>
    <message>
        <source>롬이 저장 된 폴더</source>
        <translation>ROM folder</translation>
    </message>
    <message>
        <source>소리 사용</source>
        <translation>Enable sound</translation>
    </message>
    <message>
        <source>필터 켜기</source>
        <translation>Sound filter</translation>
    </message>
    <message>
        <source>필터 컷오프</source>
        <translation>Filter cutoff</translation>
    </message>
    <message>
        <source>서라운드 라이트</source>
        <translation>Surround lite</translation>
    </message>
    <message>
        <source>서라운드 라이트 멀티플라이어</source>
        <translation>Surround lite multiplier</translation>
    </message>
    <message>
        <source>스테레오 익사이터</source>
        <translation>Stereo exciter</translation>
    </message>
    <message>
        <source>슬로우 지오메트리 사용</source>
        <translation>Use slow geometry</translation>
    </message>
    <message>
        <source>램핵에 스택 사용</source>
        <translation>Use stack-in-RAM hack</translation>
    </message>
    <message>
        <source>메모리 예측 사용</source>
        <translation>Use memory prediction</translation>
    </message>
    <message>
        <source>찾아보기...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>기본값</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>CFavCombos</name>
    <message>
        <source>즐겨쓰는 콤보</source>
        <translation>Favorite Combos</translation>
    </message>
    <message>
        <source>키</source>
        <translation>Keys</translation>
    </message>
</context>
<context>
    <name>CGameContextMenu</name>
    <message>
        <source>저장 및 실행(&amp;R)</source>
        <translation>Save and &amp;Run</translation>
    </message>
    <message>
        <source>저장안함 및 실행(&amp;n)</source>
        <translation>Ru&amp;n Without Saving</translation>
    </message>
    <message>
        <source>게임 설정 편집</source>
        <translation>Game Settings...</translation>
    </message>
    <message>
        <source>조종기 배치 편집</source>
        <translation>Edit Controller Layout</translation>
    </message>
    <message>
        <source>트레이너 사용</source>
        <translation>Use Trainer</translation>
    </message>
    <message>
        <source>다음 이미지 덧 보기</source>
        <translation>Show Next Image</translation>
    </message>
    <message>
        <source>이미지를 기본값으로 설정</source>
        <translation>Set Image as Default</translation>
    </message>
    <message>
        <source>게임 개별 설정 사용</source>
        <translation>Per-game config</translation>
    </message>
    <message>
        <source>조종기 플러그인 사용</source>
        <translation>Use Controller Plug-in</translation>
    </message>
    <message>
        <source>이 게임의 ROM 내용 검사</source>
        <translation>Verify This Game&apos;s ROM Contents</translation>
    </message>
</context>
<context>
    <name>CGameList</name>
    <message>
        <source>게임 목록 읽는 중…</source>
        <translation>Reading game list…</translation>
    </message>
    <message>
        <source>중지</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ROM 내용 검사 중…</source>
        <translation>Verifying ROM contents…</translation>
    </message>
</context>
<context>
    <name>CGameListFilter</name>
    <message>
        <source>게임 찾기 (Ctrl+F)</source>
        <translation>Find game (Ctrl+F)</translation>
    </message>
    <message>
        <source>게임 찾기</source>
        <translation>Find game</translation>
    </message>
</context>
<context>
    <name>CInputDlg</name>
    <message>
        <source>확인</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>취소</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CLauncherDlg</name>
    <message>
        <source>KivoGui에 대하여(&amp;K)</source>
        <translation>About &amp;KiVoGui</translation>
    </message>
    <message>
        <source>파일(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>저장 및 실행(&amp;R)</source>
        <translation>Save and &amp;Run</translation>
    </message>
    <message>
        <source>저장안함 및 실행(&amp;n)</source>
        <translation>Ru&amp;n Without Saving</translation>
    </message>
    <message>
        <source>종료(&amp;x)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>옵션(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>기본 설정 열기(&amp;D)</source>
        <translation>&amp;Default Settings...</translation>
    </message>
    <message>
        <source>dats 생성(&amp;C)</source>
        <translation>&amp;Create Dats</translation>
    </message>
    <message>
        <source>audit파일 생성(&amp;a)</source>
        <translation>Create &amp;Audit File</translation>
    </message>
    <message>
        <source>출력 보기 및 로그 작성(&amp;W)</source>
        <translation>&amp;Write Log of Shown Output</translation>
    </message>
    <message>
        <source>즐겨쓰는 콤보 편집(&amp;E)</source>
        <translation>&amp;Edit Favorite Combos...</translation>
    </message>
    <message>
        <source>시작 시 선택 게임실행(&amp;g)</source>
        <translation>Select Last &amp;Game at Startup</translation>
    </message>
    <message>
        <source>도움말(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>대하여(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>스크린 샷</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>프로그램 폴더 선택(&amp;P)...</source>
        <translation>Choose &amp;Program Folder...</translation>
    </message>
    <message>
        <source>ROM 내용 검사(&amp;V)</source>
        <translation>&amp;Verify ROM Contents</translation>
    </message>
    <message>
        <source>보기(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>사용 가능만 보기(&amp;A)</source>
        <translation>Show &amp;Available Only</translation>
    </message>
    <message>
        <source>이미지 덧 보기(&amp;R)</source>
        <translation>Image &amp;Rollover</translation>
    </message>
    <message>
        <source>바로 실행(&amp;R)</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>실행 및 저장(&amp;U)</source>
        <translation>R&amp;un &amp;&amp; Save</translation>
    </message>
    <message>
        <source>바탕화면 아이콘 생성(&amp;K)</source>
        <translation>Des&amp;ktop Shortcut</translation>
    </message>
    <message>
        <source>롬 다시 읽기(&amp;M)</source>
        <translation>Rescan RO&amp;Ms</translation>
    </message>
    <message>
        <source>게임 개별 설정 사용(&amp;P)</source>
        <translation>&amp;Per-game config</translation>
    </message>
    <message>
        <source>게임 설정 편집(&amp;G)</source>
        <translation>&amp;Game Settings...</translation>
    </message>
    <message>
        <source>조종기 설정(&amp;C)</source>
        <translation>&amp;Controller Settings</translation>
    </message>
    <message>
        <source>트레이너 설정(&amp;T)</source>
        <translation>&amp;Trainer Settings</translation>
    </message>
    <message>
        <source>렌더러 설정 보기(&amp;N)</source>
        <translation>Re&amp;nderer Settings</translation>
    </message>
    <message>
        <source>KiVo 출력 보기(&amp;W)</source>
        <translation>Sho&amp;w output</translation>
    </message>
    <message>
        <source>서버 실행(&amp;S)</source>
        <translation>Ho&amp;st</translation>
    </message>
    <message>
        <source>이 IP로 접속(&amp;J)</source>
        <translation>&amp;Join IP</translation>
    </message>
    <message>
        <source>저장(&amp;A)</source>
        <translation>S&amp;ave</translation>
    </message>
    <message>
        <source>복원(&amp;E)</source>
        <translation>R&amp;estore</translation>
    </message>
    <message>
        <source>기본값 부르기(&amp;D)</source>
        <translation>&amp;Defaults</translation>
    </message>
    <message>
        <source>기본값으로 설정(&amp;L)</source>
        <translation>Set Defau&amp;lt</translation>
    </message>
</context>
<context>
    <name>COutputView</name>
    <message>
        <source>복사</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>모두 선택</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>CPictureCtrl</name>
    <message>
        <source>스크린 샷</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>두 번 누르면 원래 크기로 봅니다</source>
        <translation>Double-click to see it at full size</translation>
    </message>
</context>
<context>
    <name>CPictureViewer</name>
    <message>
        <source>%1 × %2 화소</source>
        <translation>%1 × %2 pixels</translation>
    </message>
</context>
<context>
    <name>CPropertyPage</name>
    <message>
        <source>렌더러 설정</source>
        <translation>Renderer settings</translation>
    </message>
    <message>
        <source>프레임 자동 감지 넘기기</source>
        <translation>Auto frameskip</translation>
    </message>
    <message>
        <source>화면</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>창 모드</source>
        <translation>Windowed</translation>
    </message>
    <message>
        <source>전체 화면</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>해상도 너비</source>
        <translation>Resolution width</translation>
    </message>
    <message>
        <source>해상도 높이</source>
        <translation>Resolution height</translation>
    </message>
    <message>
        <source>해상도</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>데스크 탑 색상</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>디더링</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>블렌딩</source>
        <translation>Blending</translation>
    </message>
    <message>
        <source>스캔라인</source>
        <translation>Scanlines</translation>
    </message>
    <message>
        <source>프레임률</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>FPS 보기</source>
        <translation>Show FPS</translation>
    </message>
    <message>
        <source>프레임 넘기기</source>
        <translation>Frameskip</translation>
    </message>
    <message>
        <source>프레임 제한</source>
        <translation>Frame limit</translation>
    </message>
    <message>
        <source>프레임 률</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>텍스쳐</source>
        <translation>Textures</translation>
    </message>
    <message>
        <source>필터링</source>
        <translation>Filtering</translation>
    </message>
    <message>
        <source>품질</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>캐싱</source>
        <translation>Caching</translation>
    </message>
    <message>
        <source>기타</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>랜더러 키 사용</source>
        <translation>Use renderer keys</translation>
    </message>
    <message>
        <source>글라이드</source>
        <translation>Glide</translation>
    </message>
    <message>
        <source>당신의 모니터 성능을</source>
        <translation>Do not exceed</translation>
    </message>
    <message>
        <source>넘겨 사용하지 마십시요</source>
        <translation>your monitor&apos;s limits</translation>
    </message>
    <message>
        <source>자동 감지</source>
        <translation>Auto-detect</translation>
    </message>
    <message>
        <source>플러그인 키</source>
        <translation>Plug-in keys</translation>
    </message>
    <message>
        <source>프레임률 감지</source>
        <translation>Detect FPS</translation>
    </message>
    <message>
        <source>오픈GL</source>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>홀수/짝수</source>
        <translation>Odd/even</translation>
    </message>
    <message>
        <source>화면 넓이</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>밝기 없음</source>
        <translation>Unlit</translation>
    </message>
    <message>
        <source>사용 안함</source>
        <translation>Unused</translation>
    </message>
    <message>
        <source>좌표 확인 안함</source>
        <translation>No coords</translation>
    </message>
    <message>
        <source>레이지 갱신</source>
        <translation>Lazy update</translation>
    </message>
    <message>
        <source>올드 스킵핑</source>
        <translation>Old skip</translation>
    </message>
    <message>
        <source>소프트 GPU</source>
        <translation>Soft GPU</translation>
    </message>
    <message>
        <source>설정 파일 사용</source>
        <translation>Use config file</translation>
    </message>
    <message>
        <source>스트레칭</source>
        <translation>Stretching</translation>
    </message>
    <message>
        <source>픽스 사용</source>
        <translation>Use fixes</translation>
    </message>
    <message>
        <source>픽스</source>
        <translation>Fixes</translation>
    </message>
    <message>
        <source>해상도 선택</source>
        <translation>Choose resolution</translation>
    </message>
    <message>
        <source>도움말</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>CRendererChoiceLine</name>
    <message>
        <source>게임이 사용할 렌더러: %1</source>
        <translation>Renderer the game uses: %1</translation>
    </message>
</context>
<context>
    <name>CScreenshotPanel</name>
    <message>
        <source>스크린 샷</source>
        <translation>Screenshot</translation>
    </message>
</context>
<context>
    <name>CTrainerCommands</name>
    <message>
        <source>트레이너 사용</source>
        <translation>Use trainer</translation>
    </message>
</context>
<context>
    <name>CTrainerTypeDlg</name>
    <message>
        <source>플레이어 1 무한 생명</source>
        <translation>Player 1 infinite lives</translation>
    </message>
    <message>
        <source>플레이어 2 무한 생명</source>
        <translation>Player 2 infinite lives</translation>
    </message>
    <message>
        <source>플레이어 1 무한 레벨</source>
        <translation>Player 1 infinite level</translation>
    </message>
    <message>
        <source>플레이어 2 무한 레벨</source>
        <translation>Player 2 infinite level</translation>
    </message>
    <message>
        <source>시간 무한</source>
        <translation>Infinite time</translation>
    </message>
    <message>
        <source>무한 생명</source>
        <translation>Infinite lives</translation>
    </message>
    <message>
        <source>무한 스페셜</source>
        <translation>Infinite specials</translation>
    </message>
    <message>
        <source>플레이어 1 무한 스페셜</source>
        <translation>Player 1 infinite specials</translation>
    </message>
    <message>
        <source>플레이어  2 무한 스페셜</source>
        <translation>Player 2 infinite specials</translation>
    </message>
    <message>
        <source>플레이어 1 죽지 않음</source>
        <translation>Player 1 invincible</translation>
    </message>
    <message>
        <source>플레이어 2 죽지 않음</source>
        <translation>Player 2 invincible</translation>
    </message>
    <message>
        <source>플레이어 선택 시간 무한</source>
        <translation>Infinite character select time</translation>
    </message>
    <message>
        <source>플레이어 1 무한 하츠</source>
        <translation>Player 1 infinite hearts</translation>
    </message>
    <message>
        <source>플레이어 2 무한 하츠</source>
        <translation>Player 2 infinite hearts</translation>
    </message>
    <message>
        <source>국가 코드</source>
        <translation>Region</translation>
    </message>
</context>
<context>
    <name>CVerifyReportDlg</name>
    <message>
        <source>정상</source>
        <translation>good</translation>
    </message>
    <message>
        <source>없음</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>CRC 다름</source>
        <translation>wrong CRC</translation>
    </message>
    <message>
        <source>손상</source>
        <translation>damaged</translation>
    </message>
    <message>
        <source>읽을 수 없음</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>압축 파일에 없음</source>
        <translation>not in the archive</translation>
    </message>
    <message>
        <source>압축 파일 없음</source>
        <translation>no archive</translation>
    </message>
    <message>
        <source>일반 파일이 아님</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>손상되었거나 zip 파일이 아님</source>
        <translation>damaged or not a zip file</translation>
    </message>
    <message>
        <source>데이터 CRC가 dat와 다름</source>
        <translation>data CRC differs from the dat</translation>
    </message>
    <message>
        <source>로컬 헤더와 디렉터리가 다름</source>
        <translation>local header and directory disagree</translation>
    </message>
    <message>
        <source>디렉터리와 데이터의 크기가 다름</source>
        <translation>directory and data disagree on the size</translation>
    </message>
    <message>
        <source>디렉터리와 데이터의 CRC가 다름</source>
        <translation>directory and data disagree on the CRC</translation>
    </message>
    <message>
        <source>잘림</source>
        <translation>truncated</translation>
    </message>
    <message>
        <source>잘못된 로컬 헤더</source>
        <translation>bad local header</translation>
    </message>
    <message>
        <source>압축 해제 오류</source>
        <translation>decompression error</translation>
    </message>
    <message>
        <source>지원하지 않는 압축 방식</source>
        <translation>unsupported method</translation>
    </message>
    <message>
        <source>읽기 오류</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>게임 %1개, 파일 %2개: 정상 %3, 없음 %4, CRC 다름 %5, 손상 %6, 읽을 수 없음 %7</source>
        <translation>%1 games, %2 files: %3 good, %4 missing, %5 wrong CRC, %6 damaged, %7 unreadable</translation>
    </message>
    <message>
        <source>방식 %1</source>
        <translation>method %1</translation>
    </message>
    <message>
        <source>데이터 %1, dat %2</source>
        <translation>data %1, dat %2</translation>
    </message>
    <message>
        <source>모든 파일이 정상입니다.</source>
        <translation>Every file is good.</translation>
    </message>
    <message>
        <source>ROM 내용 검사</source>
        <translation>Verify ROM Contents</translation>
    </message>
    <message>
        <source>저장한 파일: %1</source>
        <translation>Saved to %1</translation>
    </message>
</context>
<context>
    <name>GameListModel</name>
    <message>
        <source>정상</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>추가 정보 없음</source>
        <translation>No extra info</translation>
    </message>
    <message>
        <source>게임 설명</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>롬 셋</source>
        <translation>ROM Set</translation>
    </message>
    <message>
        <source>롬 상태</source>
        <translation>ROM Status</translation>
    </message>
    <message>
        <source>롬 정보</source>
        <translation>ROM Info</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>언어(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>자동(&amp;A)</source>
        <translation>&amp;Automatic</translation>
    </message>
</context>
</TS>
