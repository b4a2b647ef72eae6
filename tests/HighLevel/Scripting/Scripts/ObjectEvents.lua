function Tester.onInit ( )
	-- Only the user's AI sends; the target's instance of this model starts here too.
	if not ai.getLinkedUser ( ) then return end
	local target = test.object ( 1 )
	object.sendEvent ( target, "Tester", "onValues", 1, "t", true, nil, test.object ( 2 ), { },
		application.getCurrentUser ( ), test.handle ( 100000 ), "end" )
	object.postEvent ( target, 0, "Tester", "onPosted", "later" )
	local many = { }
	for i = 1, 300 do many[i] = i end
	object.sendEvent ( target, "Tester", "onMany", unpack ( many ) )
	test.done ( )
end
