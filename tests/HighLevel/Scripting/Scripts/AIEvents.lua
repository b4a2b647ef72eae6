function Tester.onInit ( )
	ai.sendEvent ( "onPing", 1, "t", true, nil, { }, application.getCurrentUser ( ) )
	ai.postEvent ( 0, "onPosted", "later" )
	test.done ( )
end
